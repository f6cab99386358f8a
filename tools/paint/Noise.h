#pragma once

#include <cstdint>

// Seeded gradient noise and its fractal sums, the raw material of ridges, washes and grain.
class Noise {
public:
    explicit Noise(std::uint32_t seed)
        : m_seed(seed)
    {}

    // About -1..1, smooth, one feature per unit.
    float value(float x, float y) const;
    // Octaves of value(): about -1..1, detail down to 1 / lacunarity^(octaves-1) units.
    float fbm(float x, float y, int octaves, float gain = 0.5f, float lacunarity = 2.03f) const;
    // 0..1 with sharp crests along the noise's zero lines, as creases in rock.
    float ridged(float x, float y, int octaves) const;

private:
    float gradient(int ix, int iy, float dx, float dy) const;

    std::uint32_t m_seed;
};
