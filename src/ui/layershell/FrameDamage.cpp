/*
 * Walks both images row by row and gathers neighbouring changed rows into a band, as wide as the
 * union of their changed columns. The first unchanged row closes the band, and one still open at
 * the last row is closed after the loop.
 */
#include "ui/layershell/FrameDamage.h"

#include <cstring>

namespace {

// The first and last changed pixel of a row, or none when the row is the same.
bool changedColumns(const quint32* before, const quint32* after, int width, int& first, int& last)
{
    int left = 0;
    while (left < width && before[left] == after[left])
        ++left;
    if (left == width)
        return false;
    // The pixel at left is known to differ, so this search ends there at the latest.
    int right = width - 1;
    while (right > left && before[right] == after[right])
        --right;
    // Widens the caller's range instead of replacing it, so it spans all rows of the open band.
    first = std::min(first, left);
    last = std::max(last, right);
    return true;
}

} // namespace

QList<QRect> FrameDamage::between(const QImage& before, const QImage& after)
{
    if (after.isNull())
        return {};
    // Pixels are compared as 32-bit words, so other depths and unlike images count as changed
    // whole.
    if (before.size() != after.size() || before.format() != after.format() || after.depth() != 32)
        return {after.rect()};
    QList<QRect> bands;
    const int width = after.width();
    int top = -1;
    int first = width;
    int last = -1;
    const auto close = [&](int bottom) {
        // Both corners are inclusive: changes at column 4 of row 2 and column 1 of row 3 give x 1
        // to 4, y 2 to 3.
        bands << QRect(QPoint(first, top), QPoint(last, bottom));
        top = -1;
        first = width;
        last = -1;
    };
    for (int y = 0; y < after.height(); ++y) {
        const auto* old = reinterpret_cast<const quint32*>(before.constScanLine(y));
        const auto* now = reinterpret_cast<const quint32*>(after.constScanLine(y));
        const bool changed = std::memcmp(old, now, size_t(width) * 4) != 0 &&
                             changedColumns(old, now, width, first, last);
        if (changed && top < 0)
            top = y;
        else if (!changed && top >= 0)
            close(y - 1);
    }
    if (top >= 0)
        close(after.height() - 1);
    return bands;
}
