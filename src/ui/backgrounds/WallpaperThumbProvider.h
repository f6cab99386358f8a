#pragma once

#include <QQuickAsyncImageProvider>
#include <QUrl>

class AerialCatalog;
class Backgrounds;
class ImageStore;
class QQmlEngine;
class WallpaperSource;

// Serves the picker's tile pictures as "image://wallpaperthumb/<kind>/<payload>": a painting's
// thumbnail from its resource, a file's from the image store, an aerial's from the catalog's
// thumbnail folder through the image store too. A picture that does not exist comes back empty,
// and the tile shows its placeholder. Given a size, a larger picture comes shrunk to cover it.
// Nothing is decoded or scaled on the main thread.
//
// Requests arrive on the engine's loader thread; the image store and the aerial catalog belong to
// the main thread, so their part of the work is handed over to it.
class WallpaperThumbProvider final : public QQuickAsyncImageProvider {
public:
    static inline const QString providerId = QStringLiteral("wallpaperthumb");

    WallpaperThumbProvider(const AerialCatalog& aerials, ImageStore& images);

    // Adds a provider over the backgrounds' catalog and image store, unless the engine has one.
    static void install(QQmlEngine& engine, Backgrounds& backgrounds);
    // The address of a background's tile picture.
    static QUrl address(const WallpaperSource& source);

    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

private:
    const AerialCatalog& m_aerials;
    ImageStore& m_images;
};
