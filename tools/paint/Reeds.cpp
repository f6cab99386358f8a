/*
 * Draws reeds one at a time: a stem, then by chance a plume and a blade. The stem's height and
 * bend set the size and place of the other two. Drawing a reflection takes nothing from the
 * generator, so the reeds are the same with or without it.
 */
#include "Reeds.h"

#include "InkBrush.h"
#include "Rng.h"

#include <cmath>

namespace {

QList<QPointF> mirrored(const QList<QPointF>& spine, double surfaceY)
{
    QList<QPointF> out;
    // Flips about the surface: with the surface at 1420, a tip at 1230 lands at 1610.
    for (const QPointF& p : spine)
        out.append({p.x(), 2.0 * surfaceY - p.y()});
    return out;
}

} // namespace

void paintReeds(InkBrush& brush, QPointF base, double spread, double height, double wind, int count,
                Rng& rng, InkBrush* reflection)
{
    for (int i = 0; i < count; ++i) {
        const QPointF foot = base + QPointF(rng.range(-0.5, 0.5) * spread, rng.range(-3.0, 3.0));
        const double h = height * rng.range(0.45, 1.0);
        // Bend grows with the stem's height, and the random part keeps stems from standing alike
        // in still air.
        const double bend = (wind + rng.range(-0.15, 0.15)) * h;
        const QPointF tip = foot + QPointF(bend, -h * (1.0 - 0.08 * std::fabs(wind)));
        const QList<QPointF> stem = InkBrush::curve(
            foot, foot + QPointF(0.0, -h * 0.45), foot + QPointF(bend * 0.45, -h * 0.85), tip, 24);
        brush.stroke(stem, 2.4, 0.4, 0.75);
        if (reflection)
            reflection->stroke(mirrored(stem, base.y()), 2.4, 0.4, 0.5);
        if (rng.chance(0.35)) {
            // A plume drooping with the wind.
            const QPointF plume = tip + QPointF(bend * 0.06 + wind * 6.0, h * 0.04);
            // Turns radians into degrees of tilt from upright: no wind gives 0, wind 0.5 about 45,
            // wind -0.2 about -22.
            brush.dab(plume, 2.6, h * 0.07, std::atan2(1.0, wind * 2.0) * -57.3 + 90.0, 0.6);
        }
        if (rng.chance(0.5)) {
            // A blade leaving the stem low down and arching out with the wind.
            const double from = rng.range(0.1, 0.35);
            // Squaring follows the stem's slow start: 0.3 of the way up it has taken only 9% of
            // the bend.
            const QPointF start = foot + QPointF(bend * from * from, -h * from);
            const double reach = h * rng.range(0.35, 0.6);
            // Seven blades in ten go downwind; zero wind counts as rightward.
            const double side =
                rng.chance(0.7) ? (wind >= 0.0 ? 1.0 : -1.0) : (wind >= 0.0 ? -1.0 : 1.0);
            const QList<QPointF> blade =
                InkBrush::curve(start, start + QPointF(side * reach * 0.2, -reach * 0.6),
                                start + QPointF(side * reach * 0.6, -reach * 0.75),
                                start + QPointF(side * reach, -reach * 0.45), 18);
            brush.stroke(blade, 2.2, 0.3, 0.65);
        }
    }
}
