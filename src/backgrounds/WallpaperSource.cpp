/*
 * Builds each kind of source through one private constructor, filling the payload that kind does
 * not use with a fixed value.
 */
#include "backgrounds/WallpaperSource.h"

WallpaperSource::WallpaperSource(Kind kind, RestBackground painting, const QString& text)
    : m_kind(kind)
    , m_painting(painting)
    , m_text(text)
{}

WallpaperSource WallpaperSource::ofPainting(RestBackground painting)
{
    return WallpaperSource(Kind::painting, painting, QString());
}

WallpaperSource WallpaperSource::ofFile(const QString& path)
{
    // Equality compares every field, so the unused painting must be the same for all files.
    return WallpaperSource(Kind::file, RestBackground::mist, path);
}

WallpaperSource WallpaperSource::ofAerial(const QString& id)
{
    return WallpaperSource(Kind::aerial, RestBackground::mist, id);
}
