#pragma once

#include <QPointF>

class InkBrush;

// A small fishing boat with an arched awning and a fisherman at the stern holding a pole,
// sitting on the water line at `waterline` (centre of the hull), `length` px long. Its reflection
// and a few ripple lines go to `reflection`.
void paintBoat(InkBrush& brush, InkBrush& reflection, QPointF waterline, double length,
               bool facingRight);
