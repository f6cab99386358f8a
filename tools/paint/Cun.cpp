#include "Cun.h"

#include "InkBrush.h"
#include "Ridge.h"
#include "Rng.h"

#include <cmath>

void paintCun(InkBrush& brush, const Ridge& ridge, int fromX, int toX, const CunStyle& style,
              Rng& rng)
{
    // Strokes come in bundles of a few, side by side, as one load of the brush is spent.
    for (int i = 0; i < style.count; i += 3) {
        const double x0 = rng.range(fromX, toX);
        // Most bundles start close under the ridge, where a painter models the form first.
        const double u = rng.uniform();
        const double d0 = 4.0 + style.reach * u * u;
        const double flow = ridge.flow(static_cast<int>(x0));
        const double bend = rng.range(-1.0, 1.0);
        const int strokes = 2 + static_cast<int>(rng.range(0.0, 3.0));
        for (int j = 0; j < strokes; ++j) {
            const double offset = (j - 0.5 * (strokes - 1)) * style.width * rng.range(1.6, 2.6);
            const double start = d0 + rng.range(-0.1, 0.1) * style.length;
            const double length = style.length * rng.range(0.4, 1.0);
            QList<QPointF> spine;
            for (int k = 0; k <= 16; ++k) {
                const double t = k / 16.0;
                const double d = start + t * length;
                // Down along the flank, bowing a little, as hemp fibres hang.
                const double x =
                    x0 + offset + flow * (d - d0) + bend * length * 0.12 * std::sin(t * M_PI);
                const double y = ridge.top(static_cast<int>(x0 + offset)) + d;
                // A stroke ends where it would leave the mountain.
                if (y < ridge.top(static_cast<int>(x)) + 3.0)
                    break;
                spine.append({x, y});
            }
            const double width = style.width * rng.range(0.6, 1.2);
            // Strokes that begin lower down, nearer the mist, are paler.
            const double fade = 1.0 - 0.6 * d0 / (style.reach + 4.0);
            brush.dryStroke(spine, width, width * 0.25, style.load * fade * rng.range(0.6, 1.0),
                            style.dryness * rng.range(0.7, 1.1));
        }
    }
}

void paintRidgeOutline(InkBrush& brush, const Ridge& ridge, int fromX, int toX, double width,
                       double load, Rng& rng)
{
    double x = fromX;
    while (x < toX) {
        const double length = rng.range(60.0, 220.0);
        const double end = std::min<double>(x + length, toX);
        QList<QPointF> spine;
        for (double s = x; s <= end; s += 4.0)
            spine.append({s, ridge.top(static_cast<int>(s)) + width * 0.25});
        const double w = width * rng.range(0.6, 1.2);
        brush.dryStroke(spine, w, w * rng.range(0.35, 0.8), load, rng.range(0.15, 0.45));
        if (end >= toX)
            break;
        x = end + rng.range(-10.0, 14.0);
    }
}
