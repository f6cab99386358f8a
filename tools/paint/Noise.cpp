/*
 * Turns a seed and a position into repeatable smooth noise. A hash gives each lattice corner a
 * direction, value blends the slopes of the four corners around a point, and fbm and ridged sum
 * value at rising frequencies. The seed is the only state and is not changed here, so threads can
 * share one Noise.
 */
#include "Noise.h"

#include <array>
#include <cmath>

namespace {

// Spreads every input bit into the low bits, since gradient uses just the lowest three. Unsigned
// overflow wraps by definition.
std::uint32_t mix(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float fade(float t)
{
    // Runs from 0 to 1 with no slope at either end, so neighbouring cells join without visible
    // creases.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

} // namespace

float Noise::gradient(int ix, int iy, float dx, float dy) const
{
    static const std::array<std::array<float, 2>, 8> directions{{{1.0f, 0.0f},
                                                                 {0.7071f, 0.7071f},
                                                                 {0.0f, 1.0f},
                                                                 {-0.7071f, 0.7071f},
                                                                 {-1.0f, 0.0f},
                                                                 {-0.7071f, -0.7071f},
                                                                 {0.0f, -1.0f},
                                                                 {0.7071f, -0.7071f}}};
    // Casting before multiplying lets negative lattice coordinates wrap without signed overflow.
    const std::uint32_t h =
        mix(static_cast<std::uint32_t>(ix) * 0x8da6b343U ^
            static_cast<std::uint32_t>(iy) * 0xd8163841U ^ m_seed * 0xcb1ab31fU);
    const auto& g = directions[h & 7U];
    return g[0] * dx + g[1] * dy;
}

float Noise::value(float x, float y) const
{
    // floor, not a cast, so that -0.25 falls in cell -1 with dx = 0.75; a cast would give cell 0
    // and a negative dx.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = fade(dx);
    const float v = fade(dy);
    const float top = lerp(gradient(ix, iy, dx, dy), gradient(ix + 1, iy, dx - 1.0f, dy), u);
    const float bottom = lerp(gradient(ix, iy + 1, dx, dy - 1.0f),
                              gradient(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f), u);
    // At a cell's centre four diagonals pointing the same way inwards or outwards reach 0.7071,
    // which the factor brings to about 1.
    return lerp(top, bottom, v) * 1.414f;
}

float Noise::fbm(float x, float y, int octaves, float gain, float lacunarity) const
{
    float sum = 0.0f;
    float amplitude = 1.0f;
    float norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so that the lattices of the octaves never line up.
        sum +=
            amplitude * value(x + 31.7f * static_cast<float>(i), y - 17.3f * static_cast<float>(i));
        norm += amplitude;
        amplitude *= gain;
        x *= lacunarity;
        y *= lacunarity;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves at gain 0.5, keeps the range the
    // same for any octave count from 1; zero octaves would divide zero by zero.
    return sum / norm;
}

float Noise::ridged(float x, float y, int octaves) const
{
    float sum = 0.0f;
    float amplitude = 1.0f;
    float norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Zero crossings of the noise become crests of 1, and squaring narrows them: a value of
        // 0.3 gives 0.7, then 0.49.
        const float n = 1.0f - std::fabs(value(x + 11.1f * static_cast<float>(i),
                                               y + 5.9f * static_cast<float>(i)));
        sum += amplitude * n * n;
        norm += amplitude;
        amplitude *= 0.5f;
        x *= 2.1f;
        y *= 2.1f;
    }
    return sum / norm;
}
