#pragma once

#include <QImage>
#include <QList>
#include <QRect>

// What changed between two frames of the same size, as a few rectangles: bands of changed rows,
// each as wide as its changes. A frame with no predecessor (or another size) changed whole.
class FrameDamage {
public:
    static QList<QRect> between(const QImage& before, const QImage& after);
};
