/*
 * Builds the pavilion from the ground up in fractions of its width, so one number scales the whole
 * drawing. The order matters: the roof is filled after the posts and covers their upper ends, and
 * the snow comes last. Heights are subtracted because y grows downward.
 */
#include "Pavilion.h"

#include "InkBrush.h"

#include <QPainterPath>

void paintPavilion(InkBrush& brush, QPointF ground, double width, InkBrush* snow)
{
    const double w = width;
    const double x = ground.x();
    const double y = ground.y();
    const double eaves = y - w * 0.52;

    QPainterPath base;
    // The base reaches 0.02 of the width below the ground point, which beds it in; at width 54
    // that is about 1 px.
    base.addRect(x - w * 0.36, y - w * 0.05, w * 0.72, w * 0.07);
    brush.fill(base, 0.85);

    for (double post : {-0.3, -0.1, 0.1, 0.3})
        brush.stroke({{x + post * w, y - w * 0.05}, {x + post * w, eaves + w * 0.02}}, w * 0.028,
                     w * 0.024, 0.9);
    brush.stroke({{x - w * 0.3, y - w * 0.17}, {x + w * 0.3, y - w * 0.17}}, w * 0.018, w * 0.018,
                 0.8);

    QPainterPath roof;
    // The tips sit 0.12 of the width above the flat underside, and this difference makes the
    // corners turn up.
    roof.moveTo(x - w * 0.52, eaves - w * 0.1);
    roof.quadTo(x - w * 0.38, eaves + w * 0.02, x - w * 0.3, eaves + w * 0.02);
    roof.lineTo(x + w * 0.3, eaves + w * 0.02);
    roof.quadTo(x + w * 0.38, eaves + w * 0.02, x + w * 0.52, eaves - w * 0.1);
    roof.quadTo(x + w * 0.28, eaves - w * 0.1, x + w * 0.06, eaves - w * 0.3);
    roof.lineTo(x - w * 0.06, eaves - w * 0.3);
    roof.quadTo(x - w * 0.28, eaves - w * 0.1, x - w * 0.52, eaves - w * 0.1);
    roof.closeSubpath();
    brush.fill(roof, 0.95);
    // Starts 0.01 of the width inside the roof so that no gap shows at the ridge.
    brush.stroke({{x, eaves - w * 0.29}, {x, eaves - w * 0.4}}, w * 0.03, w * 0.012, 0.9);

    // Snow goes through its own brush and stands 0.02 of the width above the ridge; a null brush
    // leaves the roof bare.
    if (snow) {
        QPainterPath cover;
        cover.moveTo(x - w * 0.5, eaves - w * 0.11);
        cover.quadTo(x - w * 0.28, eaves - w * 0.12, x - w * 0.06, eaves - w * 0.32);
        cover.lineTo(x + w * 0.06, eaves - w * 0.32);
        cover.quadTo(x + w * 0.28, eaves - w * 0.12, x + w * 0.5, eaves - w * 0.11);
        cover.quadTo(x + w * 0.26, eaves - w * 0.05, x + w * 0.05, eaves - w * 0.22);
        cover.lineTo(x - w * 0.05, eaves - w * 0.22);
        cover.quadTo(x - w * 0.26, eaves - w * 0.05, x - w * 0.5, eaves - w * 0.11);
        snow->fill(cover, 0.9);
    }
}
