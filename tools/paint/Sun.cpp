/*
 * Blends one colour over the canvas row by row, each pixel weighted by its distance from the
 * centre in radii.
 */
#include "Sun.h"

#include "Canvas.h"

#include <cmath>

void paintSun(Canvas& canvas, QPointF centre, float radius, Rgb colour, float opacity)
{
    const auto cx = static_cast<float>(centre.x());
    const auto cy = static_cast<float>(centre.y());
    canvas.forEachRow([&](int y) {
        const float dy = static_cast<float>(y) - cy;
        // At 9 radii the glow is down to 0.22 * exp(-4.4), about 0.003, so skipping these rows
        // leaves no visible edge.
        if (std::fabs(dy) > radius * 9.0f)
            return;
        for (int x = 0; x < canvas.width(); ++x) {
            const float dx = static_cast<float>(x) - cx;
            const float r = std::sqrt(dx * dx + dy * dy) / radius;
            const float disc = 1.0f - smoothstep(0.96f, 1.04f, r);
            const float glow = 0.22f * std::exp(-std::max(r - 1.0f, 0.0f) * 0.55f);
            canvas.blend(x, y, colour, opacity * std::max(disc, glow));
        }
    });
}
