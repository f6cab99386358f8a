#include "ui/overlay/SoftShadow.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Shrinking by this much before blurring keeps the work small; the blur hides the coarse grid.
constexpr int shrink = 3;

// One pass of a running-sum box blur over rows, then over columns.
void boxBlur(std::vector<float>& values, int width, int height, int radius)
{
    std::vector<float> line(std::max(width, height));
    const auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += at(i, std::clamp(k, 0, length - 1));
            for (int j = 0; j < length; ++j) {
                line[j] = sum / float(2 * radius + 1);
                sum += at(i, std::min(j + radius + 1, length - 1)) - at(i, std::max(j - radius, 0));
            }
            for (int j = 0; j < length; ++j)
                at(i, j) = line[j];
        }
    };
    pass(height, width,
         [&](int row, int column) -> float& { return values[row * width + column]; });
    pass(width, height,
         [&](int column, int row) -> float& { return values[row * width + column]; });
}

} // namespace

SoftShadow::SoftShadow(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SoftShadow::setStrength(qreal strength)
{
    if (strength == m_strength)
        return;
    m_strength = strength;
    emit strengthChanged();
}

void SoftShadow::setBlur(qreal blur)
{
    if (blur == m_blur)
        return;
    m_blur = blur;
    emit blurChanged();
}

QImage SoftShadow::shadowOf(const QImage& picture, qreal blur, qreal strength, int margin)
{
    if (picture.isNull())
        return {};
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = (source.width() + 2 * margin) / shrink + 1;
    const int height = (source.height() + 2 * margin) / shrink + 1;
    std::vector<float> coverage(std::size_t(width) * height, 0.f);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            coverage[((y + margin) / shrink) * width + (x + margin) / shrink] +=
                qAlpha(row[x]) / (255.f * shrink * shrink);
    }
    // Three box passes come close to a gaussian.
    const int radius = std::max(1, int(std::lround(blur / shrink / 1.7)));
    for (int round = 0; round < 3; ++round)
        boxBlur(coverage, width, height, radius);
    QImage small(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(small.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] =
                qRgba(0, 0, 0, std::clamp(int(coverage[y * width + x] * strength * 255), 0, 255));
    }
    return small.scaled(source.width() + 2 * margin, source.height() + 2 * margin,
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void SoftShadow::capture(QQuickItemGrabResult* grab)
{
    if (!grab)
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int margin = std::max(0, int((width() * ratio - grab->image().width()) / 2));
    m_shadow = shadowOf(grab->image(), m_blur * ratio, m_strength, margin);
    update();
}

void SoftShadow::paint(QPainter* painter)
{
    if (!m_shadow.isNull())
        painter->drawImage(boundingRect(), m_shadow);
}
