/*
 * Builds hull, awning and fisherman as one silhouette in local coordinates, with the water line at
 * y = 0 and the bow towards +x. The shape is then placed twice, upright in the brush's mask and
 * flipped and flattened in the reflection's. The pole and the ripples go through the same placing
 * transform, so turning the boat turns them with it.
 */
#include "Boat.h"

#include "InkBrush.h"

#include <QPainterPath>
#include <QTransform>

namespace {

QPainterPath boatShape(double length)
{
    const double half = length / 2.0;
    QPainterPath shape;
    // Hull, awning, body and hat overlap and are all traced in the same direction, so winding fill
    // merges them; the default odd-even rule would leave holes in the overlaps.
    shape.setFillRule(Qt::WindingFill);
    // Hull: a shallow crescent with the bow raised higher than the stern.
    shape.moveTo(-half, -length * 0.075);
    shape.quadTo(-half * 0.55, length * 0.005, 0.0, 0.0);
    shape.quadTo(half * 0.6, 0.0, half * 1.02, -length * 0.11);
    shape.quadTo(half * 0.55, length * 0.075, 0.0, length * 0.08);
    shape.quadTo(-half * 0.6, length * 0.075, -half, -length * 0.075);
    // Awning: a low arch amidships.
    QPainterPath awning;
    awning.moveTo(-half * 0.22, 0.0);
    awning.cubicTo(-half * 0.22, -length * 0.16, half * 0.36, -length * 0.16, half * 0.36, 0.0);
    awning.closeSubpath();
    shape.addPath(awning);
    // Fisherman at the stern: body and a broad conical hat.
    const QPointF seat(-half * 0.58, -length * 0.01);
    shape.addEllipse(seat + QPointF(0.0, -length * 0.06), length * 0.035, length * 0.065);
    QPainterPath hat;
    hat.moveTo(seat + QPointF(-length * 0.075, -length * 0.11));
    hat.lineTo(seat + QPointF(0.0, -length * 0.165));
    hat.lineTo(seat + QPointF(length * 0.075, -length * 0.11));
    hat.closeSubpath();
    shape.addPath(hat);
    return shape;
}

} // namespace

void paintBoat(InkBrush& brush, InkBrush& reflection, QPointF waterline, double length,
               bool facingRight)
{
    QTransform place;
    place.translate(waterline.x(), waterline.y());
    // Scaling comes after translating, so it acts on local points first and the boat flips about
    // its own centre.
    if (!facingRight)
        place.scale(-1.0, 1.0);
    const QPainterPath shape = boatShape(length);
    brush.fill(place.map(shape), 0.9);

    // The pole, from the fisherman's hands down into the water behind the stern.
    const double half = length / 2.0;
    const QPointF hands = place.map(QPointF(-half * 0.52, -length * 0.07));
    const QPointF inWater = place.map(QPointF(-half * 1.25, length * 0.12));
    const QPointF raised = place.map(QPointF(-half * 0.3, -length * 0.32));
    brush.stroke({inWater, hands, raised}, 1.0, 1.3, 0.85);

    QTransform mirror = place;
    // Flips about the water line: for a 200 px boat the hat's tip, 33 px above the water, reflects
    // about 28 px below it.
    mirror.scale(1.0, -0.85);
    reflection.fill(mirror.map(shape), 0.5);
    for (int i = 0; i < 3; ++i) {
        const double y = length * (0.12 + 0.07 * i);
        // Ripples widen and fade with depth: at 200 px long they lie 24, 38 and 52 px down, with
        // loads 0.45, 0.35 and 0.25.
        const double w = half * (1.3 + 0.5 * i);
        reflection.stroke({place.map(QPointF(-w, y)), place.map(QPointF(0.0, y + 0.5)),
                           place.map(QPointF(w * 0.9, y))},
                          0.6, 0.6, 0.45 - 0.1 * i);
    }
}
