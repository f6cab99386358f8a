/*
 * Tints the canvas with a soft horizontal band, its opacity at a pixel being the product of a bell
 * curve around a wandering centre line, a wisp texture and a sideways fade.
 */
#include "MistBand.h"

#include "Canvas.h"
#include "Noise.h"

#include <cmath>

void veil(Canvas& canvas, const MistBand& band)
{
    const Noise noise(band.seed);
    canvas.forEachRow([&](int y) {
        const auto fy = static_cast<float>(y);
        // Past this distance |v| is at least about 2.6 even where the centre wanders fully towards
        // the row, which leaves under 0.2% of the opacity.
        if (std::fabs(fy - band.centreY) > band.thickness * (2.6f + band.drift))
            return;
        for (int x = 0; x < canvas.width(); ++x) {
            const auto fx = static_cast<float>(x);
            const float wander = noise.fbm(fx / 700.0f, 0.5f, 3) * band.thickness * band.drift;
            const float v = (fy - band.centreY - wander) / band.thickness;
            const float profile = std::exp(-v * v);
            // Long wisps, drawn out sideways as mist lies in valleys.
            const float wisps =
                0.55f + 0.65f * (0.5f + 0.5f * noise.fbm(fx / 380.0f, fy / 55.0f, 5));
            const float span = smoothstep(band.left - 300.0f, band.left, fx) *
                               (1.0f - smoothstep(band.right, band.right + 300.0f, fx));
            canvas.blend(x, y, band.colour, band.opacity * profile * wisps * span);
        }
    });
}
