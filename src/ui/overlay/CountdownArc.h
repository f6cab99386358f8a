#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

class PictureTile;

// The countdown ring's two circles: a faint full track with flat ends, and the time left as an
// arc from the top running clockwise with round ends. The circle is stroked once; each second
// only a wedge of it is copied, which a software renderer does far faster than stroking an arc.
// The ring is drawn in squares, so that each second only those between where the arc's end moved
// and the time in the middle are drawn again and sent to the screen.
class CountdownArc : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    // Where another item over the ring changes with each second, the time: the squares under it
    // are drawn again too, so what changes in a second is one rectangle, which a software
    // renderer copies whole; two apart it would blend line by line, on several threads.
    Q_PROPERTY(QRectF alongWith READ alongWith WRITE setAlongWith NOTIFY alongWithChanged)

public:
    explicit CountdownArc(QQuickItem* parent = nullptr);

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);

    QRectF alongWith() const { return m_alongWith; }
    void setAlongWith(const QRectF& area);

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

signals:
    void progressChanged();
    void lineWidthChanged();
    void alongWithChanged();

private:
    void paint(QPainter* painter);
    const QImage& ring(const QSize& size);
    QPointF pointAt(qreal progress) const;
    QRectF endsBetween(qreal from, qreal to) const;
    void retile();
    void repaint(const QRectF& area);

    qreal m_progress = 0;
    qreal m_lineWidth = 3;
    QRectF m_alongWith;
    QImage m_ring;                     // the full white circle, stroked once per size
    std::vector<PictureTile*> m_tiles; // children of this item
};
