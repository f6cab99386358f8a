/*
 * Grows a pine in drawing order: trunk, outlines, scales, then boughs with their needle clumps,
 * and a last clump over the top. The trunk's centre line is the shared guide, since trunkSide
 * offsets it for the outlines and along finds places on it for scales and boughs. One generator
 * runs through all the steps, so an extra draw early on changes everything drawn after it.
 */
#include "Pine.h"

#include "InkBrush.h"
#include "Rng.h"

#include <cmath>

namespace {

// Needles grow in fans, each a half wheel of short strokes opening upward.
void needleFan(InkBrush& brush, QPointF hub, double reach, Rng& rng)
{
    // At least 12 needles, so the division by needles - 1 below is sound.
    const int needles = 12 + static_cast<int>(rng.range(0.0, 6.0));
    for (int i = 0; i < needles; ++i) {
        // Negative angles point up, as y grows downward. Even with the jitter, 12 needles stay
        // between about 3 and 177 degrees, so no tip falls below the hub.
        const double angle = -M_PI * (0.04 + 0.92 * (i + rng.range(-0.3, 0.3)) / (needles - 1));
        const double length = reach * rng.range(0.7, 1.1);
        const QPointF tip = hub + QPointF(std::cos(angle) * 1.15, std::sin(angle) * 0.75) * length;
        brush.stroke({hub, (hub + tip) / 2.0, tip}, 1.5, 0.3, 0.8);
    }
}

// A flat-bottomed, dome-topped cloud of needle fans with a pale wash under it.
void needleClump(InkBrush& brush, QPointF centre, double width, Rng& rng)
{
    const double height = width * 0.34;
    for (int i = 0; i < 5; ++i) {
        const double t = rng.range(-0.35, 0.35);
        brush.dab(centre + QPointF(t * width, -height * (0.2 - 0.8 * t * t)), width * 0.16,
                  height * 0.3, rng.range(-20.0, 20.0), 0.14);
    }
    // A clump 120 px wide gets 4 + 9 = 13 fans.
    const int fans = 4 + static_cast<int>(width / 13.0);
    for (int i = 0; i < fans; ++i) {
        // One fan per equal slot, jittered inside it, so neighbours stay at least 0.4 of a slot
        // apart and leave no large hole.
        const double t = (i + rng.range(0.2, 0.8)) / fans - 0.5;
        const double dome = 1.0 - 4.0 * t * t;
        // Hubs sit 0.15 of the height above centre in the middle and 0.3 below it at the ends,
        // where the fans are also shorter.
        const QPointF hub = centre + QPointF(t * width * 0.85, height * (0.3 - 0.45 * dome));
        needleFan(brush, hub, height * (0.55 + 0.45 * dome) * rng.range(0.85, 1.15), rng);
    }
}

QPointF along(const QList<QPointF>& spine, double t)
{
    // t is a share of the point count, not of the length. The spine must not be empty.
    const auto i = static_cast<qsizetype>(std::lround(t * static_cast<double>(spine.size() - 1)));
    return spine[std::clamp<qsizetype>(i, 0, spine.size() - 1)];
}

// One side of a tapering trunk, as a line for its outline.
QList<QPointF> trunkSide(const QList<QPointF>& spine, double base, double top, double side)
{
    QList<QPointF> edge;
    for (qsizetype i = 0; i < spine.size(); ++i) {
        const QPointF tangent =
            spine[std::min(i + 1, spine.size() - 1)] - spine[std::max<qsizetype>(i - 1, 0)];
        // Both this length and size - 1 are divisors, so the spine needs two or more points and
        // its neighbours must differ. On an upright trunk, side 1 is the right.
        const double length = std::hypot(tangent.x(), tangent.y());
        const QPointF normal(-tangent.y() / length, tangent.x() / length);
        const double t = static_cast<double>(i) / static_cast<double>(spine.size() - 1);
        edge.append(spine[i] + normal * side * 0.5 * (base + (top - base) * t));
    }
    return edge;
}

} // namespace

void paintPine(InkBrush& brush, QPointF root, double height, double lean, Rng& rng)
{
    const QPointF top = root + QPointF(lean * height, -height);
    // An old pine's trunk bends one way low down and back the other way higher up.
    const double sway = height * rng.range(0.05, 0.09);
    const QList<QPointF> trunk =
        InkBrush::curve(root, root + QPointF(lean * height * 0.1 + sway, -height * 0.4),
                        root + QPointF(lean * height * 0.9 - sway * 1.2, -height * 0.62), top, 60);
    const double base = height * 0.055;
    const double crown = base * 0.3;
    // A pale body, dark dry outlines and bark scales, as pine trunks are drawn.
    brush.stroke(trunk, base, crown, 0.85);
    for (double side : {-1.0, 1.0})
        brush.dryStroke(trunkSide(trunk, base, crown, side), 2.6, 1.2, 0.9, 0.3);
    for (double t = 0.03; t < 0.8; t += rng.range(0.025, 0.05)) {
        const QPointF p = along(trunk, t) + QPointF(rng.range(-0.25, 0.25) * base * (1.0 - t), 0.0);
        brush.dab(p, base * 0.24 * (1.0 - 0.6 * t), base * 0.1, rng.range(-30.0, 30.0), 0.75);
    }

    int side = rng.chance(0.5) ? 1 : -1;
    for (double t = rng.range(0.3, 0.4); t < 0.93; t += rng.range(0.1, 0.15)) {
        const QPointF start = along(trunk, t);
        // Boughs shorten with height: the factor is 1.07 at t = 0.3 and 0.71 at t = 0.9.
        const double reach = height * rng.range(0.2, 0.32) * (1.25 - 0.6 * t);
        const double dir = side;
        // Boughs zigzag out in short runs, thinning as they go.
        QList<QPointF> bough{start};
        QPointF at = start;
        for (int k = 1; k <= 4; ++k) {
            at += QPointF(dir * reach * 0.25, reach * rng.range(-0.12, 0.06));
            bough.append(at);
        }
        brush.stroke(bough, base * 0.42 * (1.1 - 0.5 * t), 1.4, 0.85);
        needleClump(brush, at + QPointF(-dir * reach * 0.15, -reach * 0.05), reach * 1.1, rng);
        // Only longer boughs have room for a second clump at their middle. Below about t = 0.58
        // even the shortest passes this test.
        if (reach > height * 0.18)
            needleClump(brush, bough[2] + QPointF(0.0, -reach * 0.1), reach * 0.7, rng);
        side = rng.chance(0.75) ? -side : side;
    }
    needleClump(brush, top + QPointF(0.0, height * 0.01), height * 0.3, rng);
}
