#version 330 core
// Sprites: the texture tinted by the modulation colour, then shifted in hue, saturation and
// lightness (tint and offsets from the vertex stage).
in vec2 fTexCoord;
flat in vec4 fTint;
flat in vec3 fHSL;

uniform sampler2D ts_diffuse;

out vec4 outColor;

// hue = (hue turns, saturation, lightness) offsets. Lightness -1 gives black, +1 white.
// Branch-free: software rasterisers run every side of a branch for every pixel.
vec3 RGBToHSL(vec3 c) {
    vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float hi = q.x;
    float lo = min(q.w, q.y);
    float d = hi - lo;
    float l = (hi + lo) * 0.5;
    float h = abs(q.z + (q.w - q.y) / (6.0 * d + 1.0e-10));
    float s = d / (1.0 - abs(2.0 * l - 1.0) + 1.0e-10);
    return vec3(h, s, l);
}

vec3 HSLToRGB(vec3 hsl) {
    vec3 rgb = clamp(abs(mod(hsl.x * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return hsl.z + hsl.y * (rgb - 0.5) * (1.0 - abs(2.0 * hsl.z - 1.0));
}

vec3 AdjustHSL(vec3 color, vec3 offset) {
    vec3 hsl = RGBToHSL(clamp(color, 0.0, 1.0));
    hsl.x = fract(hsl.x + offset.x);
    hsl.y = clamp(hsl.y + offset.y, 0.0, 1.0);
    hsl.z = clamp(hsl.z + offset.z, 0.0, 1.0);
    return HSLToRGB(hsl);
}

void main() {
    vec4 color = texture(ts_diffuse, fTexCoord) * fTint;
    outColor = vec4(AdjustHSL(color.rgb, fHSL), color.a);
}
