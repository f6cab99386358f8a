#version 440
// The shadow of the rest column: the blurred coverage of a small copy of it, in black.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 spread;
    float strength;
};

layout(binding = 1) uniform sampler2D source;

float coverage(vec2 at)
{
    return texture(source, at).a;
}

void main()
{
    vec2 x = vec2(spread.x, 0.0);
    vec2 y = vec2(0.0, spread.y);
    float a = coverage(qt_TexCoord0) * 0.25
            + (coverage(qt_TexCoord0 + x) + coverage(qt_TexCoord0 - x)
               + coverage(qt_TexCoord0 + y) + coverage(qt_TexCoord0 - y)) * 0.125
            + (coverage(qt_TexCoord0 + x + y) + coverage(qt_TexCoord0 + x - y)
               + coverage(qt_TexCoord0 - x + y) + coverage(qt_TexCoord0 - x - y)) * 0.0625;
    fragColor = vec4(0.0, 0.0, 0.0, a * strength * qt_Opacity);
}
