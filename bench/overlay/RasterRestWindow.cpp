/*
 * Paints a picture with a countdown ring over it, repainting as little as it can. setRemaining()
 * stores the new values and marks only the ring's square, and paintEvent() copies just the exposed
 * part of the scaled picture. The picture is held by reference, so the caller's image must outlive
 * the window.
 */
#include "RasterRestWindow.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr int diameter = 240;
constexpr qreal lineWidth = 3;
} // namespace

RasterRestWindow::RasterRestWindow(const QImage& painting)
    : m_painting(painting)
{}

void RasterRestWindow::setRemaining(double progress, const QString& time)
{
    m_progress = progress;
    m_time = time;
    update(ringSquare());
}

QRect RasterRestWindow::ringSquare() const
{
    return QRect(0, 0, diameter, diameter)
        .translated((width() - diameter) / 2, (height() - diameter) / 2);
}

void RasterRestWindow::paintEvent(QPaintEvent* event)
{
    if (m_cover.size() != size())
        m_cover =
            m_painting.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                .copy(QRect(QPoint(0, 0), size()));
    QPainter painter(this);
    painter.drawImage(event->rect(), m_cover, event->rect());
    if (!event->rect().intersects(ringSquare()))
        return;

    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = lineWidth / 2;
    const QRectF circle = QRectF(ringSquare()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(QColor(255, 255, 255, 71), lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);
    painter.setPen(QPen(Qt::white, lineWidth, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree, from 12 o'clock, and negative runs clockwise: a
    // progress of 0.25 gives -1440, a quarter turn.
    painter.drawArc(circle, 90 * 16, -qRound(m_progress * 360 * 16));
    QFont font = painter.font();
    font.setPixelSize(68);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.drawText(ringSquare(), Qt::AlignCenter, m_time);
}
