#pragma once

#include <QMutex>
#include <QQuickAsyncImageProvider>
#include <QThreadPool>

#include <atomic>

// Serves "image://wallpaper/<pixel ratio>/<painting resource or file path>": the picture behind
// the rest overlay, scaled to cover the requested size and shaded, made off the GUI thread; and
// "…/shade", the shade alone, for a video below it. The last decoded picture is kept, so every
// screen's window and every later rest share one decode.
class WallpaperImageProvider final : public QQuickAsyncImageProvider {
public:
    static inline const QString providerId = QStringLiteral("wallpaper");

    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

    // How many pictures were decoded so far, over the whole process.
    static int decodes() { return s_decodes; }

    QImage picture(const QString& id);

private:
    QMutex m_mutex;
    QString m_keptId;
    QImage m_kept;
    // Last, so that it goes first: it waits for the decodes still running, which use the rest.
    QThreadPool m_decoders;
    static inline std::atomic<int> s_decodes{0};
};
