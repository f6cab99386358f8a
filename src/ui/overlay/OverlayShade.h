#pragma once

#include <QImage>
#include <QSize>

class QPainter;

// The darkening between the background and the rest: a vertical gradient of black at 0.18,
// 0.28 and 0.42, and a radial one centred on the screen, black at 0.28 out to 80 px and clear
// at 520 px. Drawn in device pixels, at the screen's pixel ratio.
namespace OverlayShade {
void paint(QPainter& painter, const QSize& size, qreal pixelRatio);
// The picture scaled to cover the size, with the shade drawn over it; or the shade alone over
// transparent pixels when there is no picture.
QImage compose(const QImage& picture, const QSize& size, qreal pixelRatio);
} // namespace OverlayShade
