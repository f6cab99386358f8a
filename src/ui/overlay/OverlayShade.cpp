/*
 * Paints two translucent black gradients over each other and can first lay a picture beneath them.
 * compose prepares the canvas and then calls paint on it, so the shade is the same with and
 * without a picture.
 */
#include "ui/overlay/OverlayShade.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {
constexpr double innerRadius = 80;
constexpr double outerRadius = 520;
} // namespace

void OverlayShade::paint(QPainter& painter, const QSize& size, qreal pixelRatio)
{
    const QRectF area(QPointF(0, 0), QSizeF(size));
    QLinearGradient vertical(area.topLeft(), area.bottomLeft());
    vertical.setColorAt(0.0, QColor(0, 0, 0, qRound(0.18 * 255)));
    vertical.setColorAt(0.5, QColor(0, 0, 0, qRound(0.28 * 255)));
    vertical.setColorAt(1.0, QColor(0, 0, 0, qRound(0.42 * 255)));
    painter.fillRect(area, vertical);

    // The size is already in device pixels, so only the radius needs the ratio: at 2 it becomes
    // 1040.
    QRadialGradient radial(area.center(), outerRadius * pixelRatio);
    radial.setColorAt(0.0, QColor(0, 0, 0, qRound(0.28 * 255)));
    // Stops are fractions of the radius, here 80 / 520 or about 0.15, so the pixel ratio cancels
    // out.
    radial.setColorAt(innerRadius / outerRadius, QColor(0, 0, 0, qRound(0.28 * 255)));
    radial.setColorAt(1.0, Qt::transparent);
    painter.fillRect(area, radial);
}

QImage OverlayShade::compose(const QImage& picture, const QSize& size, qreal pixelRatio)
{
    // Without a picture the canvas needs an alpha channel, so that whatever lies below shows
    // through.
    QImage canvas(size,
                  picture.isNull() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    if (!picture.isNull()) {
        const QImage covering =
            picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // The overhang is split evenly: a 4000x3000 picture on 1920x1080 is scaled to 1920x1440
        // and drawn at y = -180.
        painter.drawImage(
            QPoint((size.width() - covering.width()) / 2, (size.height() - covering.height()) / 2),
            covering);
    }
    paint(painter, size, pixelRatio);
    return canvas;
}
