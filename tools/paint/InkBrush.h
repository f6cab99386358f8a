#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

// Paints brush marks into a mask (only its alpha counts), later laid on the canvas as ink with
// Canvas::stain. Overlapping marks build up, as a second pass of ink darkens the first.
class InkBrush {
public:
    explicit InkBrush(QSize size);

    // A stroke along `spine` whose width runs from startWidth to endWidth, swelling a little in
    // the middle where the brush presses hardest.
    void stroke(const QList<QPointF>& spine, double startWidth, double endWidth, double load);
    // The same stroke laid by a dry brush: its hairs leave streaks of bare paper along the
    // stroke, more of them the drier (0..1) the brush.
    void dryStroke(const QList<QPointF>& spine, double startWidth, double endWidth, double load,
                   double dryness);
    void dab(QPointF centre, double radiusX, double radiusY, double angleDegrees, double load);
    void fill(const QPainterPath& shape, double load);

    // Closes the painter and hands over the mask.
    QImage finish();

    // Points along a cubic Bézier curve, for spines.
    static QList<QPointF> curve(QPointF from, QPointF control1, QPointF control2, QPointF to,
                                int points);

private:
    static QPainterPath outline(const QList<QPointF>& spine, double startWidth, double endWidth);
    static const QImage& streaks(double dryness);

    QImage m_mask;
    QPainter m_painter;
};
