#pragma once

#include <QQuickPaintedItem>

#include <functional>

// One square of a picture its parent item draws. The tile paints the whole picture moved by its
// own place, clipped to itself; a software renderer then draws again and sends to the screen
// only the squares whose picture changed, not the whole item.
class PictureTile : public QQuickPaintedItem {
public:
    using Painter = std::function<void(QPainter*)>;

    PictureTile(QQuickItem* parent, Painter paint);

    void paint(QPainter* painter) override;

private:
    Painter m_paint;
};
