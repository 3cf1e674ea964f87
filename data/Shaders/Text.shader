<?xml version="1.0" encoding="UTF-8"?>
<root>
    <PixelShader value="Text.frag"/>
    <VertexShader value="VertexTransform.vert"/>
</root>
