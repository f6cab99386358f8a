#include "backgrounds/ImageStore.h"

#include "backgrounds/HeifPicture.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

constexpr int thumbnailLimit = 360;

qint64 area(const QImage& image)
{
    return qint64(image.width()) * image.height();
}

bool isHeif(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && HeifPicture::matches(file.read(64));
}

QImage largestFrame(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage largest;
    const int frames = std::max(1, reader.imageCount());
    for (int i = 0; i < frames; ++i) {
        const QImage frame = reader.read();
        if (frame.isNull() && !reader.jumpToNextImage())
            break;
        if (area(frame) > area(largest))
            largest = frame;
    }
    return largest;
}

QImage firstFrame(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

ImageStore::ImageStore(QObject* parent)
    : QObject(parent)
{
    // Two at a time: each large picture holds tens of megabytes while it decodes.
    m_pool.setMaxThreadCount(2);
}

ImageStore::~ImageStore()
{
    m_pool.clear();
    m_pool.waitForDone();
}

QImage ImageStore::decodeFull(const QString& path)
{
    return isHeif(path) ? HeifPicture::largestImage(path) : largestFrame(path);
}

QImage ImageStore::decodeThumb(const QString& path)
{
    const QImage image = isHeif(path) ? HeifPicture::firstImage(path) : firstFrame(path);
    const int longer = std::max(image.width(), image.height());
    if (image.isNull() || longer <= thumbnailLimit)
        return image;
    const auto fit = [longer](int side) {
        return std::max(1, int(std::lround(double(side) * thumbnailLimit / longer)));
    };
    return image.scaled(fit(image.width()), fit(image.height()), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

QImage ImageStore::full(const QString& path)
{
    return fetch(m_full, path, &ImageStore::decodeFull, &ImageStore::fullReady);
}

QImage ImageStore::thumb(const QString& path)
{
    return fetch(m_thumbs, path, &ImageStore::decodeThumb, &ImageStore::thumbReady);
}

QImage ImageStore::fetch(Cache& cache, const QString& path, Decode decode, Ready ready)
{
    if (const auto cached = cache.images.constFind(path); cached != cache.images.cend())
        return *cached;
    if (cache.pending.contains(path))
        return {};
    cache.pending.insert(path);
    m_pool.start([this, &cache, path, decode, ready] {
        const QImage image = decode(path);
        QMetaObject::invokeMethod(
            this,
            [this, &cache, path, image, ready] {
                cache.pending.remove(path);
                if (!image.isNull())
                    cache.images.insert(path, image);
                (this->*ready)(path, image); // emits fullReady or thumbReady
            },
            Qt::QueuedConnection);
    });
    return {};
}
