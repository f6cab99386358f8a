#include "Ridge.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>

Ridge::Ridge(int width, float baseY, const std::vector<Peak>& peaks, float roughness, float knobs,
             std::uint32_t seed)
    : m_top(static_cast<std::size_t>(width))
    , m_slope(static_cast<std::size_t>(width))
    , m_flow(static_cast<std::size_t>(width))
{
    const Noise noise(seed);
    float tallest = 1.0f;
    for (const Peak& p : peaks)
        tallest = std::max(tallest, p.height);
    // A soft maximum: where two peaks meet, the saddle sags a little instead of forming a notch.
    constexpr float softness = 1.0f / 28.0f;
    for (int x = 0; x < width; ++x) {
        const auto fx = static_cast<float>(x);
        float sum = 0.0f;
        for (const Peak& p : peaks) {
            const float t = std::fabs(fx - p.x) / (fx < p.x ? p.left : p.right);
            const float h = p.height * std::exp(-std::pow(t, p.sharpness));
            sum += std::exp(h * softness) - 1.0f;
        }
        const float rise = std::log1p(sum) / softness;
        // Higher ground is rougher: crags near the summits, gentle swells in the valleys.
        const float high = std::min(rise / tallest, 1.0f);
        const float rugged = 0.45f + 0.55f * high;
        const float detail = noise.fbm(fx / 520.0f, 0.37f, 7, 0.52f) +
                             0.18f * noise.ridged(fx / 60.0f, 3.1f, 3) - 0.09f;
        // Folded noise: rounded humps meeting in sharp clefts.
        const float bosses = 0.7f * std::fabs(noise.fbm(fx / 150.0f, 7.7f, 3, 0.45f)) +
                             0.3f * std::fabs(noise.fbm(fx / 45.0f, 2.9f, 2));
        m_top[static_cast<std::size_t>(x)] =
            baseY - rise - roughness * rugged * detail - knobs * high * bosses;
    }
    constexpr int reach = 40;
    for (int x = 0; x < width; ++x) {
        const float a = m_top[static_cast<std::size_t>(std::max(x - reach, 0))];
        const float b = m_top[static_cast<std::size_t>(std::min(x + reach, width - 1))];
        m_slope[static_cast<std::size_t>(x)] =
            std::clamp((b - a) / static_cast<float>(2 * reach), -1.5f, 1.5f);
    }
    // The flow is smoothed further so that neighbouring lines never cross.
    std::vector<float> raw(m_slope.size());
    for (std::size_t x = 0; x < raw.size(); ++x)
        raw[x] = 0.75f * m_slope[x] / (1.0f + m_slope[x] * m_slope[x]);
    constexpr int flowReach = 100;
    for (int x = 0; x < width; ++x) {
        float sum = 0.0f;
        for (int k = -flowReach; k <= flowReach; ++k)
            sum += raw[static_cast<std::size_t>(std::clamp(x + k, 0, width - 1))];
        m_flow[static_cast<std::size_t>(x)] = sum / static_cast<float>(2 * flowReach + 1);
    }
}

int Ridge::clampX(int x) const
{
    return std::clamp(x, 0, width() - 1);
}
