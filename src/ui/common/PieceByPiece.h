#pragma once

#include <QPainter>
#include <QRect>

#include <algorithm>

// Qt's raster engine hands a fill of more than about a hundred runs of pixels (lines of an image,
// or the many short runs of an antialiased edge) to several threads. For a small picture, waking
// them costs more than the drawing. Drawn piece by piece under clips of `rows` rows and
// `columns` columns, each fill stays on this thread; the pixels come out the same.
template <typename Draw>
void pieceByPiece(QPainter& painter, QSize area, int rows, int columns, const Draw& draw)
{
    for (int y = 0; y < area.height(); y += rows) {
        for (int x = 0; x < area.width(); x += columns) {
            painter.setClipRect(QRect(x, y, std::min(columns, area.width() - x), rows));
            draw();
        }
    }
    painter.setClipping(false);
}
