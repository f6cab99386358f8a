#include "ui/overlay/WallpaperImageProvider.h"

#include "backgrounds/ImageStore.h"
#include "ui/overlay/OverlayShade.h"

#include <QUrl>

#include <algorithm>

namespace {

const QString shadeOnly = QStringLiteral("shade");

// Decodes on a pool thread and hands the picture over to the response on the GUI thread.
class WallpaperDecode final : public QObject, public QRunnable {
    Q_OBJECT

public:
    WallpaperDecode(WallpaperImageProvider& provider, QString id, QSize size, qreal pixelRatio)
        : m_provider(provider)
        , m_id(std::move(id))
        , m_size(size)
        , m_pixelRatio(pixelRatio)
    {}

    // Scaled here, once, to cover the window and shaded: drawn unscaled, a redraw of the
    // background is a plain copy.
    void run() override
    {
        const QImage picture = m_id == shadeOnly ? QImage() : m_provider.picture(m_id);
        if (m_id != shadeOnly && picture.isNull())
            emit decoded(picture);
        else
            emit decoded(OverlayShade::compose(picture, m_size, m_pixelRatio));
    }

signals:
    // NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): moc names its own.
    void decoded(const QImage& image);

private:
    WallpaperImageProvider& m_provider;
    QString m_id;
    QSize m_size;
    qreal m_pixelRatio;
};

class WallpaperResponse final : public QQuickImageResponse {
public:
    explicit WallpaperResponse(WallpaperDecode* decode)
    {
        connect(decode, &WallpaperDecode::decoded, this, [this](const QImage& image) {
            m_image = image;
            finish();
        });
    }

    QQuickTextureFactory* textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

    // Qt Quick deletes a response only once it has finished, cancelled (its window gone) or not.
    void cancel() override { finish(); }

private:
    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        emit finished();
    }

    QImage m_image;
    bool m_finished = false;
};

} // namespace

QQuickImageResponse* WallpaperImageProvider::requestImageResponse(const QString& id,
                                                                  const QSize& requestedSize)
{
    // "<pixel ratio>/<picture>"; a size is always asked for, the window's in device pixels.
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const qreal pixelRatio = std::clamp(id.left(slash).toDouble(), 1.0, 8.0);
    const QSize size = requestedSize.isValid() && !requestedSize.isEmpty()
                           ? requestedSize.boundedTo(QSize(16384, 16384))
                           : QSize(1920, 1080);
    auto* decode = new WallpaperDecode(*this, QUrl::fromPercentEncoding(id.mid(slash + 1).toUtf8()),
                                       size, pixelRatio);
    auto* response = new WallpaperResponse(decode);
    m_decoders.start(decode);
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
