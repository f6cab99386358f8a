#include "ui/overlay/PictureTile.h"

#include <QPainter>

PictureTile::PictureTile(QQuickItem* parent, Painter paint)
    : QQuickPaintedItem(parent)
    , m_paint(std::move(paint))
{
    setAntialiasing(true);
    // Copied to whole pixels, as the software renderer does, not filtered between two.
    setSmooth(false);
}

void PictureTile::paint(QPainter* painter)
{
    painter->translate(-x(), -y());
    m_paint(painter);
}
