#include "ui/overlay/CountdownArc.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

CountdownArc::CountdownArc(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Copied to whole pixels, as the software renderer does, not filtered between two.
    setSmooth(false);
}

void CountdownArc::setProgress(qreal progress)
{
    const qreal clamped = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    if (clamped == m_progress)
        return;
    const QRectF changed = endsBetween(m_progress, clamped);
    m_progress = clamped;
    emit progressChanged();
    if (m_wholeDue) {
        update();
        return;
    }
    // Each second the arc's end moves a little: only that stretch of the ring is painted again.
    update(changed.toAlignedRect().intersected(boundingRect().toAlignedRect()));
}

void CountdownArc::repaintWhole()
{
    m_wholeDue = true;
    update();
}

void CountdownArc::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        repaintWhole();
}

void CountdownArc::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged ||
        change == ItemDevicePixelRatioHasChanged)
        repaintWhole();
}

QSGNode* CountdownArc::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data)
{
    QSGNode* painted = QQuickPaintedItem::updatePaintNode(node, data);
    if (painted)
        m_wholeDue = false;
    return painted;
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
    repaintWhole();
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
