#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The countdown ring's two circles: a faint full track with flat ends, and the time left as an
// arc from the top running clockwise with round ends. The circle is stroked once; each second
// only a wedge of it is copied, which a software renderer does far faster than stroking an arc.
class CountdownArc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)

public:
    explicit CountdownArc(QQuickItem* parent = nullptr);

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);

    void paint(QPainter* painter) override;

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

signals:
    void progressChanged();
    void lineWidthChanged();

private:
    const QImage& ring(const QSize& size);
    QPointF pointAt(qreal progress) const;
    QRectF endsBetween(qreal from, qreal to) const;

    qreal m_progress = 0;
    qreal m_lineWidth = 3;
    void repaintWhole();

    QImage m_ring; // the full white circle, stroked once per size
    // Until a frame has painted everything at the present size, a partial repaint would leave
    // the rest of a fresh texture empty.
    bool m_wholeDue = true;
};
