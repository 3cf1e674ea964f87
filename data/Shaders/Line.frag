#version 330 core
// Debug lines: the vertex colour as given.
in vec2 fTexCoord;
in vec4 fColor;

out vec4 outColor;

void main() {
    outColor = fColor;
}
