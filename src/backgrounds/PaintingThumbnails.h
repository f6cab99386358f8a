#pragma once

#include "engine/ReminderKind.h"

#include <QImage>

// The painted landscapes scaled down for the picker's tiles, decoded once per process from their
// resources. Safe on any thread: the picture provider asks from its worker threads.
class PaintingThumbnails {
public:
    // Longer side of a thumbnail, in pixels: two tile widths of the largest column.
    static constexpr int limit = 360;

    // The painting's thumbnail; a null image when its resource is not linked in.
    static QImage image(RestBackground painting);
    // How many paintings were decoded so far.
    static int decodes();
};
