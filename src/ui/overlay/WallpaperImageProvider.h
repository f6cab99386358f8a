#pragma once

#include <QMutex>
#include <QQuickAsyncImageProvider>

#include <atomic>

// Serves "image://wallpaper/<painting resource or file path>": the full picture behind the rest
// overlay, decoded off the GUI thread. The last picture is kept, so every screen's window and
// every later rest share one decode.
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
    static inline std::atomic<int> s_decodes{0};
};
