/*
 * Each video frame that reaches the sink goes to show(), which stores it as a picture and asks for
 * a repaint; updatePaintNode() then puts that picture in an image node, cropped to the item's
 * shape. m_picture and m_pictureChanged carry the result from one to the other.
 */
#include "ui/backgrounds/SoftwareVideoOutput.h"

#include "ui/backgrounds/VideoFramePicture.h"
#include "ui/common/LastResult.h"
#include "ui/common/PictureNode.h"

#include <QQuickWindow>
#include <QSGImageNode>

#include <utility>

namespace {

// The picture of the last frame shown, kept for the other screens' outputs.
QImage sharedPicture(const QVideoFrame& frame, int step)
{
    static LastResult<std::pair<QVideoFrame, int>, QImage> last;
    return last.of({frame, step}, [&] { return VideoFramePicture::of(frame, step); });
}

} // namespace

SoftwareVideoOutput::SoftwareVideoOutput(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &SoftwareVideoOutput::show);
}

void SoftwareVideoOutput::show(const QVideoFrame& frame)
{
    // While the item is hidden nothing is converted, and the last picture stays.
    if (!frame.isValid() || !isVisible())
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int step = VideoFramePicture::stepFor(frame.size(), (size() * ratio).toSize());
    m_picture = sharedPicture(frame, step);
    m_pictureChanged = true;
    update();
}

QSGNode* SoftwareVideoOutput::updatePaintNode(QSGNode* node, UpdatePaintNodeData* /*data*/)
{
    QSGImageNode* image = PictureNode::update(*this, node, m_picture, m_pictureChanged);
    if (!image)
        return nullptr;
    image->setFiltering(QSGTexture::Linear);
    // The middle of the picture with the item's shape, drawn over the whole item.
    const QSizeF picture = m_picture.size();
    // The larger ratio makes the picture cover the item: 1920x1080 in a 1000x1000 item gives about
    // 0.926, so a 1080x1080 part starting at x 420 is shown.
    const qreal scale = std::max(width() / picture.width(), height() / picture.height());
    const QSizeF shown(width() / scale, height() / scale);
    image->setSourceRect(QRectF(
        QPointF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2),
        shown));
    image->setRect(boundingRect());
    return image;
}
