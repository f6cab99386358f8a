#pragma once

#include <QPointF>

class InkBrush;

// A small open pavilion standing on `ground` (centre of its floor), `width` px across the
// eaves: a stone base, four posts, a rail and a roof whose eaves turn up at the corners. With
// `snow`, its roof and base carry snow.
void paintPavilion(InkBrush& brush, QPointF ground, double width, InkBrush* snow = nullptr);
