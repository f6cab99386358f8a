#include "ui/overlay/CountdownArc.h"

#include "ui/overlay/PictureTile.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// The side of a square of the ring: a second's stretch of the arc touches one or two of them.
constexpr qreal tileSide = 40;

} // namespace

CountdownArc::CountdownArc(QQuickItem* parent)
    : QQuickItem(parent)
{}

void CountdownArc::setProgress(qreal progress)
{
    const qreal clamped = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    if (clamped == m_progress)
        return;
    const QRectF changed = endsBetween(m_progress, clamped);
    m_progress = clamped;
    emit progressChanged();
    repaint(changed);
}

void CountdownArc::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        retile();
}

void CountdownArc::retile()
{
    for (PictureTile* tile : m_tiles)
        delete tile;
    m_tiles.clear();
    for (qreal y = 0; y < height(); y += tileSide) {
        for (qreal x = 0; x < width(); x += tileSide) {
            auto* tile = new PictureTile(this, [this](QPainter* painter) { paint(painter); });
            tile->setPosition({x, y});
            tile->setSize({std::min(tileSide, width() - x), std::min(tileSide, height() - y)});
            m_tiles.push_back(tile);
        }
    }
}

void CountdownArc::setAlongWith(const QRectF& area)
{
    if (area == m_alongWith)
        return;
    m_alongWith = area;
    emit alongWithChanged();
}

void CountdownArc::repaint(const QRectF& area)
{
    const QRectF covered = m_alongWith.isEmpty() ? area : area.united(m_alongWith);
    for (PictureTile* tile : m_tiles) {
        if (QRectF(tile->position(), tile->size()).intersects(covered))
            tile->update();
    }
}

QPointF CountdownArc::pointAt(qreal progress) const
{
    const QPointF centre = boundingRect().center();
    const qreal radius = std::min(width(), height()) / 2 - m_lineWidth / 2;
    const qreal angle = qDegreesToRadians(90 - progress * 360);
    return {centre.x() + radius * std::cos(angle), centre.y() - radius * std::sin(angle)};
}

// The bounding box of the ring between two shares left, with room for the round ends.
QRectF CountdownArc::endsBetween(qreal from, qreal to) const
{
    if (std::abs(from - to) > 0.25)
        return boundingRect();
    QRectF area(pointAt(from), pointAt(to));
    const qreal steps = 8;
    for (int i = 1; i < steps; ++i)
        area = area.united(QRectF(pointAt(from + (to - from) * i / steps), QSizeF(0, 0)));
    // The start cap at twelve o'clock comes and goes with the arc.
    if (from <= 0 || to <= 0)
        area = area.united(QRectF(pointAt(0), QSizeF(0, 0)));
    const qreal margin = m_lineWidth + 2;
    return area.normalized().adjusted(-margin, -margin, margin, margin);
}

void CountdownArc::setLineWidth(qreal width)
{
    if (width == m_lineWidth)
        return;
    m_lineWidth = width;
    m_ring = QImage();
    emit lineWidthChanged();
    retile();
}

const QImage& CountdownArc::ring(const QSize& size)
{
    if (m_ring.size() == size)
        return m_ring;
    m_ring = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_ring.fill(Qt::transparent);
    QPainter painter(&m_ring);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, m_lineWidth));
    const qreal inset = m_lineWidth / 2;
    painter.drawEllipse(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(inset, inset, -inset, -inset));
    return m_ring;
}

void CountdownArc::paint(QPainter* painter)
{
    const QSize size = boundingRect().size().toSize();
    if (size.isEmpty())
        return;
    const QImage& circle = ring(size);
    painter->setOpacity(0.28);
    painter->drawImage(QPoint(0, 0), circle);
    painter->setOpacity(1);
    if (m_progress <= 0)
        return;

    // The lit stretch: a wedge from twelve o'clock, clockwise, filled with the stroked circle.
    // QPainter counts sixteenths of a degree, anticlockwise from three o'clock.
    // The ring's own edges are smooth and the round ends cover the cuts, so the wedge needs none.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(circle));
    painter->drawPie(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-2, -2, 2, 2), 90 * 16,
                     -qRound(m_progress * 360 * 16));

    // Round ends.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::white);
    for (const QPointF& at : {pointAt(0), pointAt(m_progress)})
        painter->drawEllipse(at, m_lineWidth / 2, m_lineWidth / 2);
}
