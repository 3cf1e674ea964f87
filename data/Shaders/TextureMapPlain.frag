#version 330 core
// Sprites whose colour offsets are all zero: the tinted texture, without the round trip through
// hue, saturation and lightness.
in vec2 fTexCoord;
flat in vec4 fTint;

uniform sampler2D ts_diffuse;

out vec4 outColor;

void main() {
    outColor = texture(ts_diffuse, fTexCoord) * fTint;
}
