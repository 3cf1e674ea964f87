#version 330 core
// Shared vertex stage: model, then view and projection. Matrices arrive row-major, transposed
// on upload.
layout(location = 0) in vec2 vPosition;
layout(location = 1) in vec2 vTexCoord;
layout(location = 2) in vec4 vColor;

uniform mat4 mtxViewProj;
uniform mat4 mtxModel;

out vec2 fTexCoord;
out vec4 fColor;

void main() {
    fTexCoord = vTexCoord;
    fColor = vColor;
    gl_Position = mtxViewProj * mtxModel * vec4(vPosition, 0.0, 1.0);
}
