/*
 * Paints a leafless tree by recursion, from the trunk out to clawed twigs. Each limb is stroked
 * with a bend in it, optionally gets snow along its upper edge, and then either ends in a claw or
 * splits into two thinner, shorter limbs. All choices here draw from one shared random generator,
 * so adding, removing or reordering a draw changes every part painted after it.
 */
#include "BareTree.h"

#include "InkBrush.h"
#include "Rng.h"

#include <cmath>

namespace {

struct Limb {
    QPointF start;
    double angle; // radians, -pi/2 is straight up
    double length;
    double width;
    int depth;
};

void twigClaw(InkBrush& brush, QPointF tip, double angle, double size, Rng& rng)
{
    const int twigs = 2 + (rng.chance(0.4) ? 1 : 0);
    for (int i = 0; i < twigs; ++i) {
        const double a = angle + rng.range(-1.0, 1.0);
        const double reach = size * rng.range(0.5, 1.0);
        const QPointF end = tip + QPointF(std::cos(a), std::sin(a)) * reach;
        // The hook bends about 80 degrees to either side and is 0.3 of the twig's length.
        const double turn = rng.chance(0.5) ? 1.4 : -1.4;
        const QPointF hook = end + QPointF(std::cos(a + turn), std::sin(a + turn)) * reach * 0.3;
        brush.stroke({tip, end, hook}, 1.0, 0.3, 0.8);
    }
}

void grow(InkBrush& brush, const Limb& limb, Rng& rng, InkBrush* snow)
{
    const QPointF dir(std::cos(limb.angle), std::sin(limb.angle));
    const QPointF normal(-dir.y(), dir.x());
    const QPointF end = limb.start + dir * limb.length;
    // Limbs change direction in angular turns rather than smooth curves.
    const QPointF knee = limb.start + dir * limb.length * rng.range(0.4, 0.6) +
                         normal * limb.length * rng.range(-0.12, 0.12);
    const QList<QPointF> spine{limb.start, knee, end};
    const double endWidth = limb.width * 0.7;
    brush.dryStroke(spine, limb.width, endWidth, 0.92, limb.width > 6.0 ? 0.2 : 0.0);
    // Snow skips thin limbs and those within about 11.5 degrees of vertical, where the cosine is
    // at most 0.2. It makes no draw from rng here.
    if (snow && limb.width > 2.0 && std::fabs(dir.x()) > 0.2) {
        QList<QPointF> onTop;
        for (const QPointF& p : spine)
            onTop.append(p + QPointF(0.0, -limb.width * 0.5));
        snow->stroke(onTop, limb.width * 0.8, endWidth * 0.6, 0.9);
    }
    // Stops at the depth limit or once the tip is too fine, whichever comes first, so thin side
    // branches end sooner than the leader.
    if (limb.depth == 0 || endWidth < 0.7) {
        twigClaw(brush, end, limb.angle, limb.length * 0.5, rng);
        return;
    }
    // Limbs keep reaching for the light: every branch is pulled a little back toward upright.
    auto upright = [&](double angle, double pull) { return angle + (-M_PI / 2.0 - angle) * pull; };
    const double side = rng.chance(0.5) ? 1.0 : -1.0;
    if (rng.chance(0.55)) {
        // A leader that carries on, with a thinner branch leaving it to one side.
        grow(brush,
             {end, upright(limb.angle + rng.range(-0.25, 0.25), 0.1),
              limb.length * rng.range(0.72, 0.88), endWidth * 0.8, limb.depth - 1},
             rng, snow);
        grow(brush,
             {end, upright(limb.angle + side * rng.range(0.55, 1.0), 0.05),
              limb.length * rng.range(0.5, 0.7), endWidth * 0.5 + 0.3, limb.depth - 1},
             rng, snow);
    } else {
        for (double s : {side, -side})
            grow(brush,
                 {end, upright(limb.angle + s * rng.range(0.25, 0.6), 0.15),
                  limb.length * rng.range(0.62, 0.8), endWidth * 0.68 + 0.3, limb.depth - 1},
                 rng, snow);
    }
    if (rng.chance(0.25))
        twigClaw(brush, knee, limb.angle + side * 1.1, limb.length * 0.35, rng);
}

} // namespace

void paintBareTree(InkBrush& brush, QPointF root, double height, double lean, Rng& rng,
                   InkBrush* snow)
{
    // Lean is sideways shift per unit of height: 0.2 tilts the trunk about 11 degrees to the
    // right.
    const double angle = -M_PI / 2.0 + std::atan(lean);
    // A height of 1000 gives a trunk 280 long and 55 wide, tapering to 38.5; a leader then starts
    // 30.8 wide.
    grow(brush, {root, angle, height * 0.28, height * 0.055, 8}, rng, snow);
}
