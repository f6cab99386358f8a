#include "backgrounds/ImageStore.h"

#include "backgrounds/HeifPicture.h"
#include "engine/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr int thumbnailLimit = 360;

qint64 area(const QImage& image)
{
    return qint64(image.width()) * image.height();
}

bool isHeif(const QString& path)
{
    RegularFile file(path);
    QFile device;
    return file.isOpen() &&
           device.open(file.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) &&
           HeifPicture::matches(device.read(64));
}

// Reads the frames of a regular file through Qt's image plugins, which tell the format by the
// bytes (else by the name's suffix), and stops at the limits of ImageLimits: a frame whose header
// declares too many pixels is never decoded.
class FrameReader {
public:
    explicit FrameReader(const QString& path)
        : m_file(path)
    {
        // Qt's own limit (128 MB) would refuse pictures well below ours.
        static std::once_flag raised;
        std::call_once(raised, [] {
            QImageReader::setAllocationLimit(
                int(ImageLimits::mostPixels * 4 / (qint64{1024} * 1024)) + 1);
        });
        if (!m_file.isOpen() ||
            !m_device.open(m_file.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return;
        m_reader.setDevice(&m_device);
        if (m_reader.format().isEmpty())
            m_reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
        m_reader.setAutoTransform(true);
    }

    bool isOpen() const { return m_device.isOpen(); }
    int frames() { return std::clamp(m_reader.imageCount(), 1, ImageLimits::mostFrames); }

    // The next frame when its size is within the limit; a null image otherwise.
    QImage next()
    {
        const QSize size = m_reader.size();
        if (size.isValid() && qint64(size.width()) * size.height() > ImageLimits::mostPixels)
            return {};
        return m_reader.read();
    }
    bool skip() { return m_reader.jumpToNextImage(); }
    int current() const { return m_reader.currentImageNumber(); }

private:
    RegularFile m_file;
    QFile m_device;
    QImageReader m_reader;
};

QImage largestFrame(const QString& path)
{
    FrameReader reader(path);
    if (!reader.isOpen())
        return {};
    QImage largest;
    const int frames = reader.frames();
    for (int i = 0; i < frames; ++i) {
        const int at = reader.current();
        const QImage frame = reader.next();
        if (area(frame) > area(largest))
            largest = frame;
        // Animations move on as they are read; icon files and the like only when told.
        if (reader.current() == at && !reader.skip())
            break;
    }
    return largest;
}

QImage firstFrame(const QString& path)
{
    FrameReader reader(path);
    return reader.isOpen() ? reader.next() : QImage();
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
    // Queued decodes are dropped and running ones awaited, because each uses this object when it
    // ends.
    m_pool.clear();
    m_pool.waitForDone();
}

QImage ImageStore::decodeFull(const QString& path)
{
    return isHeif(path) ? HeifPicture::largestImage(path) : largestFrame(path);
}

QImage ImageStore::decodeThumb(const QString& path)
{
    QImage image = isHeif(path) ? HeifPicture::firstImage(path) : firstFrame(path);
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

void ImageStore::waitForDecodes()
{
    m_pool.waitForDone();
    // Each decode hands its picture to this thread as a queued call.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

QImage ImageStore::fetch(Cache& cache, const QString& path, Decode decode, Ready ready)
{
    if (const auto cached = cache.images.constFind(path); cached != cache.images.cend())
        return *cached;
    if (cache.pending.contains(path))
        return {};
    // Marked before the worker starts, so repeated requests return null without a second decode.
    cache.pending.insert(path);
    m_pool.start([this, &cache, path, decode, ready] {
        const QImage image = decode(path);
        QMetaObject::invokeMethod(
            this,
            [this, &cache, path, image, ready] {
                // Cleared and cached before the signal, so a handler that asks again gets the
                // picture, or a fresh attempt after a failure.
                cache.pending.remove(path);
                if (!image.isNull())
                    cache.images.insert(path, image);
                (this->*ready)(path, image); // emits fullReady or thumbReady
            },
            Qt::QueuedConnection);
    });
    return {};
}
