/*
 * Paints a picture as a rounded rectangle that fills the item. paint() works out the size in
 * device pixels and calls picture() only when the cached image has another size. A new source
 * empties the cache, while a new radius only repaints.
 */
#include "ui/settings/RoundedIcon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

RoundedIcon::RoundedIcon(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RoundedIcon::setSource(const QString& source)
{
    if (source == m_source)
        return;
    m_source = source;
    m_cache = {};
    emit sourceChanged();
    update();
}

void RoundedIcon::setRadius(double radius)
{
    if (qFuzzyCompare(radius + 1, m_radius + 1))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

QImage RoundedIcon::picture(const QSize& pixels) const
{
    QImageReader reader(m_source);
    reader.setScaledSize(pixels);
    QImage image = reader.read();
    if (image.isNull())
        image = QGuiApplication::windowIcon().pixmap(pixels).toImage();
    // An icon may supply a pixmap smaller than requested. The image is brought to the exact size
    // because paint() compares that size and would otherwise load it again on each paint.
    return image.isNull() ? image
                          : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void RoundedIcon::paint(QPainter* painter)
{
    const QRectF bounds = boundingRect();
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (bounds.size() * ratio).toSize();
    if (pixels.isEmpty())
        return;
    if (m_cache.size() != pixels)
        m_cache = picture(pixels);
    if (m_cache.isNull())
        return;

    // Filling the rounded shape with the picture keeps its edge antialiased, which a clip
    // path would not.
    QBrush brush(m_cache);
    // The picture is in device pixels and the painter in item units: at a ratio of 2, a 64-unit
    // item has a 128-pixel picture, which is scaled by 1/2.
    brush.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawRoundedRect(bounds, m_radius, m_radius);
}
