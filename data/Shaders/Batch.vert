#version 330 core
// Batched sprites: positions already in world space, tint and colour offsets per vertex.
layout(location = 0) in vec3 vPosition;
layout(location = 1) in vec2 vTexCoord;
layout(location = 2) in vec4 vColor;
layout(location = 3) in vec3 vHSL;

uniform mat4 mtxViewProj;

out vec2 fTexCoord;
flat out vec4 fTint;
flat out vec3 fHSL;

void main() {
    fTexCoord = vTexCoord;
    fTint = vColor;
    fHSL = vHSL;
    gl_Position = mtxViewProj * vec4(vPosition, 1.0);
}
