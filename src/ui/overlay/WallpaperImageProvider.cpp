#include "ui/overlay/WallpaperImageProvider.h"

#include "backgrounds/ImageStore.h"

#include <QThreadPool>
#include <QUrl>

namespace {

// Decodes on a pool thread and hands the picture over to the response on the GUI thread.
class WallpaperDecode final : public QObject, public QRunnable {
    Q_OBJECT

public:
    WallpaperDecode(WallpaperImageProvider& provider, QString id)
        : m_provider(provider)
        , m_id(std::move(id))
    {}

    void run() override { emit decoded(m_provider.picture(m_id)); }

signals:
    void decoded(const QImage& image);

private:
    WallpaperImageProvider& m_provider;
    QString m_id;
};

class WallpaperResponse final : public QQuickImageResponse {
public:
    explicit WallpaperResponse(WallpaperDecode* decode)
    {
        connect(decode, &WallpaperDecode::decoded, this, [this](const QImage& image) {
            m_image = image;
            emit finished();
        });
    }

    QQuickTextureFactory* textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

private:
    QImage m_image;
};

} // namespace

QQuickImageResponse* WallpaperImageProvider::requestImageResponse(const QString& id, const QSize&)
{
    auto* decode = new WallpaperDecode(*this, QUrl::fromPercentEncoding(id.toUtf8()));
    auto* response = new WallpaperResponse(decode);
    QThreadPool::globalInstance()->start(decode);
    return response;
}

// A resource path (":/…") is one of the paintings; anything else a file chosen by the user.
QImage WallpaperImageProvider::picture(const QString& id)
{
    QMutexLocker lock(&m_mutex);
    if (id == m_keptId && !m_kept.isNull())
        return m_kept;
    ++s_decodes;
    QImage image = id.startsWith(QLatin1Char(':')) ? QImage(id) : ImageStore::decodeFull(id);
    m_keptId = id;
    m_kept = image;
    return image;
}

#include "WallpaperImageProvider.moc"
