/*
 * Lays the picture's base colours and, in a separate step, its paper texture. layGround overwrites
 * each pixel, so it has to run before anything else is painted; addGrain multiplies what it finds,
 * so it belongs after the painting.
 */
#include "Paper.h"

#include "Canvas.h"
#include "Noise.h"

#include <cmath>

namespace {

Rgb toneAt(const std::vector<ToneStop>& stops, float t)
{
    // Needs at least one stop, sorted by rising y; beyond the outer stops their colours hold.
    if (t <= stops.front().y)
        return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].y) {
            // Here t is greater than the previous stop's y, so two stops at one y make a hard step
            // and never a division by zero. Between stops at 0.2 and 0.6, t = 0.3 gives k = 0.25.
            const float k = (t - stops[i - 1].y) / (stops[i].y - stops[i - 1].y);
            return mix(stops[i - 1].colour, stops[i].colour, smoothstep(0.0f, 1.0f, k));
        }
    }
    return stops.back().colour;
}

} // namespace

void layGround(Canvas& canvas, const std::vector<ToneStop>& stops, std::uint32_t seed)
{
    const Noise noise(seed);
    const auto w = static_cast<float>(canvas.width());
    const auto h = static_cast<float>(canvas.height());
    canvas.forEachRow([&](int y) {
        const auto fy = static_cast<float>(y);
        for (int x = 0; x < canvas.width(); ++x) {
            const auto fx = static_cast<float>(x);
            const float tilt = noise.fbm(fx / 900.0f, 3.3f, 3) * 0.03f;
            Rgb c = toneAt(stops, fy / h + tilt);
            const float uneven = 1.0f + 0.035f * noise.fbm(fx / 650.0f, fy / 480.0f, 5);
            const float cx = fx / w - 0.5f;
            const float cy = fy / h - 0.5f;
            // The sum is 0 at the centre and 0.55 in the corners, past the 0.5 where darkening
            // reaches its full 16%.
            const float vignette = 1.0f - 0.16f * smoothstep(0.12f, 0.5f, cx * cx + cy * cy * 1.2f);
            canvas.at(x, y) = c * (uneven * vignette);
        }
    });
}

void addGrain(Canvas& canvas, float strength, std::uint32_t seed)
{
    const Noise noise(seed);
    const Noise fibreNoise(seed + 7);
    canvas.forEachRow([&](int y) {
        const auto fy = static_cast<float>(y);
        for (int x = 0; x < canvas.width(); ++x) {
            const auto fx = static_cast<float>(x);
            // Grain about two pixels across, and fibres as faint long threads running mostly
            // sideways, as the fibres of hand-made paper lie.
            const float grain = noise.fbm(fx / 1.9f, fy / 1.9f, 2);
            const float fibre = fibreNoise.ridged(fx / 140.0f + fy / 900.0f, fy / 9.0f, 2);
            // Grain moves the factor both ways; a fibre only darkens, by at most 0.45 of
            // `strength`.
            const float k =
                1.0f + strength * (grain * 0.9f - 0.45f * smoothstep(0.82f, 0.97f, fibre));
            canvas.at(x, y) = canvas.at(x, y) * k;
        }
    });
}
