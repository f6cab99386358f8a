/*
 * Colour arithmetic works per channel and does not clamp, so sums can leave the 0..1 range.
 */
#pragma once

#include <algorithm>

// A colour with channels 0..1 in sRGB, as a painter mixes them.
struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    friend Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
    friend Rgb operator+(Rgb a, Rgb c) { return {a.r + c.r, a.g + c.g, a.b + c.b}; }
    friend Rgb operator-(Rgb a, Rgb c) { return {a.r - c.r, a.g - c.g, a.b - c.b}; }
};

inline Rgb mix(Rgb a, Rgb b, float t)
{
    return a + (b - a) * t;
}

inline float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// The edges must differ, or the division is by zero. A quarter of the way gives 0.0625 * 2.5 =
// 0.156, halfway 0.5.
inline float smoothstep(float edge0, float edge1, float x)
{
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}
