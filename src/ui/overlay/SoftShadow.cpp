#include "ui/overlay/SoftShadow.h"

#include "ui/common/LastResult.h"
#include "ui/common/PictureNode.h"
#include "ui/common/PieceByPiece.h"

#include <QHash>
#include <QPainter>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Shrinking by this much before blurring keeps the work small; the blur hides the coarse grid.
constexpr int shrink = 3;
// Black at this opacity under solid content, soft over about this many logical pixels.
constexpr qreal shadowStrength = 0.35;
constexpr qreal shadowBlur = 10;
constexpr const char* drawnOffscreen = "drawnOffscreen";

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

// The windows of every screen show the same rest and so cast the same shadows: the last one made
// is handed to the next window that asks for it. It shares its pixels with the item showing it.
QImage sharedShadowOf(const QImage& picture, qreal blur, qreal strength, int margin)
{
    struct Source {
        QSize size;
        size_t hash = 0;
        qreal blur = 0, strength = 0;
        int margin = 0;
        bool operator==(const Source&) const = default;
    };
    static LastResult<Source, QImage> last;
    const Source source{picture.size(),
                        qHashBits(picture.constBits(), size_t(picture.sizeInBytes())), blur,
                        strength, margin};
    return last.of(source, [&] { return SoftShadow::shadowOf(picture, blur, strength, margin); });
}

// The item drawn alone: lent to a window of its own for one synchronous draw, it is back, with
// any keyboard focus it held, before its own window draws again, and that window is gone.
QImage drawnAlone(QQuickItem& source)
{
    QQuickRenderControl control;
    QQuickWindow stage(&control);
    stage.setColor(Qt::transparent);
    stage.setGeometry(QRect(QPoint(0, 0), source.size().toSize()));
    QQuickItem* parent = source.parentItem();
    QQuickItem* before = nullptr;
    const QList<QQuickItem*> siblings = parent->childItems();
    const qsizetype index = siblings.indexOf(&source);
    if (index + 1 < siblings.size())
        before = siblings.at(index + 1);
    const QPointF position = source.position();
    source.setParentItem(stage.contentItem());
    source.setPosition(QPointF(0, 0));
    QImage picture = stage.grabWindow();
    source.setParentItem(parent);
    source.setPosition(position);
    if (before)
        source.stackBefore(before);
    return picture;
}

} // namespace

SoftShadow::SoftShadow(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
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
                float(qAlpha(row[x])) / (255.f * float(shrink * shrink));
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
    // Each small pixel stands for a shrink-by-shrink square of the full one.
    QImage shadow(source.width() + 2 * margin, source.height() + 2 * margin,
                  QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter painter(&shadow);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Each band of rows stays on this thread; the whole would wake several others each time a
    // shadow is made.
    pieceByPiece(painter, shadow.size(), 64, shadow.width(),
                 [&] { painter.drawImage(QRectF(0, 0, width * shrink, height * shrink), small); });
    return shadow;
}

void SoftShadow::capture(QQuickItemGrabResult* grab)
{
    if (grab)
        castBy(grab->image());
}

void SoftShadow::captureOffscreen(QQuickItem* source)
{
    QQuickWindow* home = source ? source->window() : nullptr;
    if (!home || !home->property(drawnOffscreen).toBool() || !source->parentItem())
        return;
    castBy(drawnAlone(*source));
}

void SoftShadow::markDrawnOffscreen(QQuickWindow& window)
{
    window.setProperty(drawnOffscreen, true);
}

void SoftShadow::castBy(const QImage& picture)
{
    // The picture's own scale, which at a fractional window scale is not the window's: margins,
    // blur and placement all count in the picture's pixels.
    const qreal ratio = picture.devicePixelRatio();
    const int margin = std::max(0, int((width() * ratio - picture.width()) / 2));
    m_shadow = sharedShadowOf(picture, shadowBlur * ratio, shadowStrength, margin);
    m_shadow.setDevicePixelRatio(ratio);
    m_shadowChanged = true;
    update();
    emit shadowMade();
}

QSGNode* SoftShadow::updatePaintNode(QSGNode* node, UpdatePaintNodeData* /*data*/)
{
    const bool changed = m_shadowChanged;
    QSGImageNode* image = PictureNode::update(*this, node, m_shadow, m_shadowChanged);
    if (image && (changed || image != node)) {
        image->setSourceRect(QRectF(m_shadow.rect()));
        image->setRect(QRectF(QPointF(0, 0), m_shadow.deviceIndependentSize()));
    }
    return image;
}
