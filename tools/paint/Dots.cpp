/*
 * Scatters conifers and moss along a ridge and draws loose lines of birds. Each tree or moss dot
 * looks up the ridge height at its own column, so the marks follow the outline. Variation comes
 * from the caller's generator, so adding or dropping a draw also changes what is painted
 * afterwards.
 */
#include "Dots.h"

#include "InkBrush.h"
#include "Ridge.h"
#include "Rng.h"

void dotRidgeTrees(InkBrush& brush, const Ridge& ridge, int fromX, int toX, double size,
                   double spacing, Rng& rng)
{
    // The step must stay positive or the loop would not end. The gaps below come from skipping a
    // tree while x still advances.
    for (double x = fromX; x < toX; x += spacing * rng.range(0.4, 1.6)) {
        // Trees stand in groups with gaps between, as on a real skyline.
        if (rng.chance(0.35))
            continue;
        const double h = size * rng.range(0.6, 1.3);
        // The foot sits below the ridge line so that no tree floats: at h = 20 it is 6 px under
        // the line and the tip 14 px above.
        const QPointF foot(x, ridge.top(static_cast<int>(x)) + h * 0.3);
        // A far conifer: a short trunk and three tiers of foliage narrowing to the tip.
        brush.stroke({foot, foot + QPointF(0.0, -h)}, h * 0.09, h * 0.05, 0.9);
        for (int tier = 0; tier < 3; ++tier) {
            // At h = 20 the tiers are 5.6, 3.9 and 2.2 px in half width, centred 8, 12.4 and 16.8
            // px above the foot.
            const double k = 1.0 - tier * 0.3;
            brush.dab(foot + QPointF(rng.range(-0.05, 0.05) * h, -h * (0.4 + 0.22 * tier)),
                      h * 0.28 * k, h * 0.16, rng.range(-6.0, 6.0), 0.85);
        }
    }
}

void dotMoss(InkBrush& brush, const Ridge& ridge, int fromX, int toX, int clusters, Rng& rng)
{
    for (int c = 0; c < clusters; ++c) {
        const double cx = rng.range(fromX, toX);
        const int dots = 3 + static_cast<int>(rng.range(0.0, 5.0));
        for (int i = 0; i < dots; ++i) {
            // A dot can fall up to 22 px outside fromX..toX, so the ridge is asked for those
            // columns too.
            const double x = cx + rng.range(-22.0, 22.0);
            const double y = ridge.top(static_cast<int>(x)) + rng.range(2.0, 16.0);
            brush.dab({x, y}, rng.range(2.5, 5.5), rng.range(1.6, 3.0), rng.range(-20.0, 20.0),
                      0.9);
        }
    }
}

void paintBirds(InkBrush& brush, double x, double y, int count, double size, Rng& rng)
{
    for (int i = 0; i < count; ++i) {
        // A loose, slanting skein.
        const QPointF body(x + (i * 5.0 + rng.range(-1.5, 1.5)) * size,
                           y + (i * 1.6 + rng.range(-1.0, 1.0)) * size);
        const double span = size * rng.range(0.8, 1.2);
        const double lift = span * rng.range(0.2, 0.5);
        brush.stroke({body + QPointF(-span, -lift), body + QPointF(-span * 0.4, -lift * 0.7), body},
                     0.5, 1.3, 0.8);
        // This wing runs from the body outwards, so its widths are swapped to keep the tip thin.
        brush.stroke(
            {body, body + QPointF(span * 0.4, -lift * 0.8), body + QPointF(span, -lift * 1.1)}, 1.3,
            0.5, 0.8);
    }
}
