#pragma once

#include <cstdint>
#include <vector>

// One peak of a range: where it stands, how high it rises above the range's base line, how
// far its foot reaches to the left and to the right, and how pointed it is (1: a dome, 2 and
// more: a needle).
struct Peak {
    float x;
    float height;
    float left;
    float right;
    float sharpness = 1.3f;
};

// The top edge of a mountain range: for every pixel column the y of the ridge (y grows downward).
class Ridge {
public:
    // The peaks blend into one skyline; `roughness` px of fractal detail (broad swells down to
    // single-pixel crumbs) make the line a hand's line rather than a curve, and `knobs` px of
    // rounded bosses sit on the higher ground as weathered rock tops do.
    Ridge(int width, float baseY, const std::vector<Peak>& peaks, float roughness, float knobs,
          std::uint32_t seed);

    float top(int x) const { return m_top[static_cast<std::size_t>(clampX(x))]; }
    // Smoothed slope dy/dx, limited to ±1.5: negative where the ridge climbs to the right.
    float slope(int x) const { return m_slope[static_cast<std::size_t>(clampX(x))]; }
    // Sideways travel per px of descent of a line running down the flank below column x: plumb
    // under a level ridge, leaning with the slope under a steep one, but always steeper than
    // the ridge itself so that it stays inside the mountain.
    float flow(int x) const { return m_flow[static_cast<std::size_t>(clampX(x))]; }
    int width() const { return static_cast<int>(m_top.size()); }

private:
    int clampX(int x) const;

    std::vector<float> m_top;
    std::vector<float> m_slope;
    std::vector<float> m_flow;
};
