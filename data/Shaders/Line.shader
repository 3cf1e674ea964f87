<?xml version="1.0" encoding="UTF-8"?>
<root>
    <PixelShader value="Line.frag"/>
    <VertexShader value="VertexTransform.vert"/>
</root>
