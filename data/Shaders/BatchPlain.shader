<?xml version="1.0" encoding="UTF-8"?>
<root>
    <PixelShader value="TextureMapPlain.frag"/>
    <VertexShader value="Batch.vert"/>
</root>
