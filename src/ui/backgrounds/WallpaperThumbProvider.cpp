#include "ui/backgrounds/WallpaperThumbProvider.h"

#include "backgrounds/AerialCatalog.h"
#include "backgrounds/Backgrounds.h"
#include "backgrounds/ImageStore.h"
#include "backgrounds/PaintingThumbnails.h"
#include "backgrounds/WallpaperSource.h"

#include <QMutex>
#include <QQmlEngine>
#include <QThreadPool>

#include <memory>

namespace {

const QLatin1String paintingKind("painting");
const QLatin1String fileKind("file");
const QLatin1String aerialKind("aerial");

class ThumbResponse;

// The way to a response from any thread. The engine keeps a response until it has finished,
// except when the engine itself goes; the lock keeps a late picture from reaching it then.
struct ResponseHandle {
    QMutex mutex;
    ThumbResponse* response = nullptr;

    void deliver(const QImage& image);
};

// The picture at the tile's pixel size, cropped by the tile and never enlarged: drawn about one
// to one, it looks alike under every renderer, whichever of them would smooth a large shrink.
QImage fitted(const QImage& image, const QSize& tile)
{
    if (image.isNull() || !tile.isValid() || tile.isEmpty())
        return image;
    const QSize covering = image.size().scaled(tile, Qt::KeepAspectRatioByExpanding);
    if (covering.width() >= image.width())
        return image;
    return image.scaled(covering, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

class ThumbResponse final : public QQuickImageResponse {
public:
    ThumbResponse()
        : m_handle(std::make_shared<ResponseHandle>())
    {
        m_handle->response = this;
    }
    ~ThumbResponse() override
    {
        QMutexLocker lock(&m_handle->mutex);
        m_handle->response = nullptr;
    }

    std::shared_ptr<ResponseHandle> handle() const { return m_handle; }

    // On the response's own thread, after the engine has connected to finished().
    void finish(const QImage& image)
    {
        m_image = image;
        emit finished();
    }

    QQuickTextureFactory* textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

private:
    std::shared_ptr<ResponseHandle> m_handle;
    QImage m_image;
};

void ResponseHandle::deliver(const QImage& image)
{
    QMutexLocker lock(&mutex);
    if (response)
        QMetaObject::invokeMethod(
            response, [target = response, image] { target->finish(image); }, Qt::QueuedConnection);
}

using Fetch = QImage (ImageStore::*)(const QString&);
using Ready = void (ImageStore::*)(const QString&, const QImage&);

// Shrinking is left to a worker: the store hands its pictures over on the main thread.
void deliverFitted(const std::shared_ptr<ResponseHandle>& handle, const QImage& image,
                   const QSize& tile)
{
    QThreadPool::globalInstance()->start(
        [handle, image, tile] { handle->deliver(fitted(image, tile)); });
}

// The store's picture of the path, now when it has it, else once its decode reports.
void deliverStored(ImageStore& images, Fetch fetch, Ready ready, const QString& path,
                   const std::shared_ptr<ResponseHandle>& handle, const QSize& tile)
{
    if (const QImage cached = (images.*fetch)(path); !cached.isNull()) {
        deliverFitted(handle, cached, tile);
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        &images, ready, &images,
        [connection, handle, path, tile](const QString& done, const QImage& image) {
            if (done != path)
                return;
            QObject::disconnect(*connection);
            deliverFitted(handle, image, tile);
        });
}

} // namespace

WallpaperThumbProvider::WallpaperThumbProvider(const AerialCatalog& aerials, ImageStore& images)
    : m_aerials(aerials)
    , m_images(images)
{}

void WallpaperThumbProvider::install(QQmlEngine& engine, Backgrounds& backgrounds)
{
    if (!engine.imageProvider(providerId))
        engine.addImageProvider(
            providerId, new WallpaperThumbProvider(backgrounds.aerials(), backgrounds.images()));
}

QUrl WallpaperThumbProvider::address(const WallpaperSource& source)
{
    QString kind;
    QString payload;
    switch (source.kind()) {
    case WallpaperSource::Kind::painting:
        kind = paintingKind;
        payload = rawValue(source.painting());
        break;
    case WallpaperSource::Kind::file:
        kind = fileKind;
        payload = source.path();
        break;
    case WallpaperSource::Kind::aerial:
        kind = aerialKind;
        payload = source.aerialId();
        break;
    case WallpaperSource::Kind::video:
        // Drawn as a symbol by the tile: a frame would cost a decoder per tile.
        return {};
    }
    return QUrl(QLatin1String("image://") + providerId + QLatin1Char('/') + kind +
                QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(payload)));
}

QQuickImageResponse* WallpaperThumbProvider::requestImageResponse(const QString& id,
                                                                  const QSize& requestedSize)
{
    auto* response = new ThumbResponse;
    const std::shared_ptr<ResponseHandle> handle = response->handle();
    const QString kind = id.section(QLatin1Char('/'), 0, 0);
    const QString payload = QUrl::fromPercentEncoding(id.section(QLatin1Char('/'), 1).toUtf8());

    if (kind == paintingKind) {
        const std::optional<RestBackground> painting = restBackgroundFromRaw(payload);
        QThreadPool::globalInstance()->start([handle, painting, requestedSize] {
            handle->deliver(painting ? fitted(PaintingThumbnails::image(*painting), requestedSize)
                                     : QImage());
        });
    } else if (kind == fileKind) {
        // The store is a main-thread object: queued on it, the work runs there.
        QMetaObject::invokeMethod(
            &m_images,
            [&images = m_images, payload, handle, requestedSize] {
                deliverStored(images, &ImageStore::thumb, &ImageStore::thumbReady, payload, handle,
                              requestedSize);
            },
            Qt::QueuedConnection);
    } else if (kind == aerialKind) {
        // The catalog's own thumbnail, not one made from the video like a file's.
        QMetaObject::invokeMethod(
            &m_images,
            [&aerials = m_aerials, &images = m_images, payload, handle, requestedSize] {
                const QString path = aerials.thumbnailPath(payload);
                if (path.isEmpty())
                    handle->deliver({});
                else
                    deliverStored(images, &ImageStore::full, &ImageStore::fullReady, path, handle,
                                  requestedSize);
            },
            Qt::QueuedConnection);
    } else {
        handle->deliver({});
    }
    return response;
}
