#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

// Still pictures for the rest backgrounds and the picker: the full picture (the largest frame)
// and a 360-pixel thumbnail per path, decoded on worker threads and cached for the process.
// Decoding a large HEIC takes most of a second, so the cached accessors never decode on the
// calling thread: they start a decode and report it through a signal.
//
// The caches and signals belong to the main thread; a picture that fails is not cached, so a
// later request tries again.
class ImageStore : public QObject {
    Q_OBJECT

public:
    explicit ImageStore(QObject* parent = nullptr);
    ~ImageStore() override;

    // Decoding without caching, on any thread. full: the frame with the largest pixel area, the
    // first of equally large ones. thumb: the first frame, its longer side at most 360 pixels,
    // made from the full picture with the file's orientation applied.
    static QImage decodeFull(const QString& path);
    static QImage decodeThumb(const QString& path);

    // The cached picture; or, when there is none yet, a null image, and the decode is started
    // (once per path however often it is asked) and reported by fullReady / thumbReady.
    QImage full(const QString& path);
    QImage thumb(const QString& path);

    // Returns once every decode started so far has finished and been reported, so that the
    // caller on the main thread knows no further signal is on its way.
    void waitForDecodes();

signals:
    // The image is null when the file cannot be read or decoded.
    void fullReady(const QString& path, const QImage& image);
    void thumbReady(const QString& path, const QImage& image);

private:
    struct Cache {
        QHash<QString, QImage> images;
        QSet<QString> pending;
    };
    using Decode = QImage (*)(const QString&);
    using Ready = void (ImageStore::*)(const QString&, const QImage&);

    QImage fetch(Cache& cache, const QString& path, Decode decode, Ready ready);

    Cache m_full;
    Cache m_thumbs;
    QThreadPool m_pool;
};
