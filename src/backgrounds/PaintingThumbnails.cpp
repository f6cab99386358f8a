#include "backgrounds/PaintingThumbnails.h"

#include "backgrounds/WallpaperFill.h"

#include <QImageReader>
#include <QMutex>

#include <array>

namespace {

struct Cache {
    QMutex mutex;
    std::array<QImage, allBackgrounds.size()> images;
    int decodes = 0;
};

Cache& cache()
{
    static Cache shared;
    return shared;
}

QImage decode(RestBackground painting)
{
    QImageReader reader(WallpaperFill::paintingResource(painting));
    const QSize full = reader.size();
    // The reader scales while it decodes (a JPEG at a fraction of its size), so the full picture
    // is never held.
    if (full.isValid())
        reader.setScaledSize(
            full.scaled(PaintingThumbnails::limit, PaintingThumbnails::limit, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

QImage PaintingThumbnails::image(RestBackground painting)
{
    Cache& shared = cache();
    QMutexLocker lock(&shared.mutex);
    QImage& kept = shared.images[std::size_t(painting)];
    if (kept.isNull()) {
        ++shared.decodes;
        kept = decode(painting);
    }
    return kept;
}

int PaintingThumbnails::decodes()
{
    Cache& shared = cache();
    QMutexLocker lock(&shared.mutex);
    return shared.decodes;
}
