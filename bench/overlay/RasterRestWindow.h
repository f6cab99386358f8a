#pragma once

#include <QImage>
#include <QRasterWindow>
#include <QString>

// The benchmark's yardstick for a rest screen: a painting over the whole screen, drawn with
// QPainter into a plain window, and a countdown ring whose square alone is painted again when
// the time changes: its faint track, an antialiased arc and the time.
class RasterRestWindow final : public QRasterWindow {
public:
    explicit RasterRestWindow(const QImage& painting);

    void setRemaining(double progress, const QString& time);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect ringSquare() const;

    const QImage& m_painting;
    QImage m_cover; // the painting scaled to cover the window, made once per size
    double m_progress = 1;
    QString m_time;
};
