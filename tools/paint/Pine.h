#pragma once

#include <QPointF>

class InkBrush;
class Rng;

// A pine rooted at `root`, `height` px tall, its trunk leaning by `lean` (px of sideways travel per
// px of height, negative to the left): a scaly trunk, a few level boughs and fans of needles.
void paintPine(InkBrush& brush, QPointF root, double height, double lean, Rng& rng);
