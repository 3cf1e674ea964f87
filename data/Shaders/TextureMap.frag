#version 330 core
// Sprites: the texture tinted by the modulation colour, then shifted in hue, saturation and
// lightness.
in vec2 fTexCoord;
in vec4 fColor;

uniform sampler2D ts_diffuse;
uniform vec4 modulation_color;
uniform vec3 hue;

out vec4 outColor;

// hue = (hue turns, saturation, lightness) offsets. Lightness -1 gives black, +1 white.
vec3 RGBToHSL(vec3 c) {
    float hi = max(max(c.r, c.g), c.b);
    float lo = min(min(c.r, c.g), c.b);
    float l = (hi + lo) * 0.5;
    float d = hi - lo;
    float h = 0.0;
    float s = 0.0;
    if (d > 0.0) {
        s = l > 0.5 ? d / (2.0 - hi - lo) : d / (hi + lo);
        if (hi == c.r)
            h = (c.g - c.b) / d + (c.g < c.b ? 6.0 : 0.0);
        else if (hi == c.g)
            h = (c.b - c.r) / d + 2.0;
        else
            h = (c.r - c.g) / d + 4.0;
        h /= 6.0;
    }
    return vec3(h, s, l);
}

vec3 HSLToRGB(vec3 hsl) {
    vec3 rgb = clamp(abs(mod(hsl.x * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return hsl.z + hsl.y * (rgb - 0.5) * (1.0 - abs(2.0 * hsl.z - 1.0));
}

vec3 AdjustHSL(vec3 color, vec3 offset) {
    // Most sprites carry no adjustment: skip the round trip.
    if (offset == vec3(0.0)) return color;
    vec3 hsl = RGBToHSL(clamp(color, 0.0, 1.0));
    hsl.x = fract(hsl.x + offset.x);
    hsl.y = clamp(hsl.y + offset.y, 0.0, 1.0);
    hsl.z = clamp(hsl.z + offset.z, 0.0, 1.0);
    return HSLToRGB(hsl);
}

void main() {
    vec4 color = texture(ts_diffuse, fTexCoord) * modulation_color;
    outColor = vec4(AdjustHSL(color.rgb, hue), color.a);
}
