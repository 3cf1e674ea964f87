#version 330 core
// Shared vertex stage: model, then view and projection. Matrices arrive row-major, transposed
// on upload. The tint and colour offsets are passed on flat, as the batched sprite stage passes
// its per-sprite ones, so that one pixel stage serves both.
layout(location = 0) in vec2 vPosition;
layout(location = 1) in vec2 vTexCoord;
layout(location = 2) in vec4 vColor;

uniform mat4 mtxViewProj;
uniform mat4 mtxModel;
uniform vec4 modulation_color;
uniform vec3 hue;

out vec2 fTexCoord;
out vec4 fColor;
flat out vec4 fTint;
flat out vec3 fHSL;

void main() {
    fTexCoord = vTexCoord;
    fColor = vColor;
    fTint = modulation_color;
    fHSL = hue;
    gl_Position = mtxViewProj * mtxModel * vec4(vPosition, 0.0, 1.0);
}
