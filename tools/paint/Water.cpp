/*
 * Turns the lower part of a finished picture into water, then strews brush lines over it. The
 * reflection pass reads a copy of the canvas and overwrites each row from surfaceY down, so
 * whatever should be mirrored has to be painted before it. The ripple lines go through a brush
 * instead and take their randomness from the caller's generator.
 */
#include "Water.h"

#include "Canvas.h"
#include "InkBrush.h"
#include "Noise.h"
#include "Rng.h"

#include <cmath>

void reflect(Canvas& canvas, const WaterStyle& water)
{
    // Sampling must see the picture as it was before this pass: at the shore line mirrorY + smear
    // is surfaceY + 1, a row the loop itself rewrites.
    const Canvas above = canvas;
    const Noise noise(water.seed);
    const auto bottom = static_cast<float>(canvas.height());
    canvas.forEachRow([&](int y) {
        const auto fy = static_cast<float>(y);
        if (fy < water.surfaceY)
            return;
        const float below = fy - water.surfaceY;
        const float far = below / (bottom - water.surfaceY);
        for (int x = 0; x < canvas.width(); ++x) {
            const auto fx = static_cast<float>(x);
            // Ripples grow towards the viewer and are long and flat.
            const float wobble = noise.fbm(fx / 160.0f, fy / (3.0f + 6.0f * far), 3) *
                                 water.ripple * (0.4f + 1.6f * far);
            // Seen in moving water a reflection smears downward, more so farther out.
            const float mirrorY = water.surfaceY - below * 1.02f - 1.0f;
            const float smear = 2.0f + 14.0f * far;
            const Rgb mirrored = (above.sample(fx + wobble, mirrorY) +
                                  above.sample(fx + wobble * 0.6f, mirrorY - smear) +
                                  above.sample(fx + wobble * 1.3f, mirrorY + smear)) *
                                 (1.0f / 3.0f);
            // Fades to nothing at 85% of the way down; halfway there, at far = 0.425, the default
            // 0.55 has dropped to 0.275.
            const float clarity = water.clarity * (1.0f - smoothstep(0.0f, 0.85f, far));
            Rgb c = mix(water.colour, mirrored, clarity);
            // Light glancing off the ripples in thin broken lines.
            const float glint = noise.fbm(fx / 240.0f + 9.0f, fy / 2.4f, 2);
            // The two terms need opposite signs of glint, so a pixel is either lightened or
            // darkened, never both.
            c = c * (1.0f + 0.07f * smoothstep(0.3f, 0.75f, glint) -
                     0.05f * smoothstep(0.35f, 0.85f, -glint));
            canvas.at(x, y) = c;
        }
    });
}

void paintRipples(InkBrush& brush, QRectF area, int count, Rng& rng)
{
    for (int i = 0; i < count; ++i) {
        const double y = rng.range(area.top(), area.bottom());
        // Lines lengthen toward the viewer, as ripples seen in perspective do.
        const double near = (y - area.top()) / area.height();
        const double length = rng.range(120.0, 420.0) * (0.6 + 0.8 * near);
        // Lengths stay below 420 * 1.4 = 588 px, so an area at least that wide holds every line.
        const double x = rng.range(area.left(), area.right() - length);
        const double sag = rng.range(-1.5, 1.5);
        brush.dryStroke(InkBrush::curve({x, y}, {x + length * 0.3, y + sag},
                                        {x + length * 0.7, y - sag}, {x + length, y}, 12),
                        1.2 + 1.0 * near, 0.5, rng.range(0.25, 0.5), 0.6);
    }
}
