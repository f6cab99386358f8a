/*
 * Builds each kind of source through one constructor. Kinds without a painting all pass mist,
 * because the defaulted comparison includes that field and equal paths or ids must compare equal.
 */
#include "backgrounds/WallpaperSource.h"

#include <utility>

WallpaperSource::WallpaperSource(Kind kind, RestBackground painting, QString text)
    : m_kind(kind)
    , m_painting(painting)
    , m_text(std::move(text))
{}

WallpaperSource WallpaperSource::ofPainting(RestBackground painting)
{
    return {Kind::painting, painting, QString()};
}

WallpaperSource WallpaperSource::ofFile(const QString& path)
{
    return {Kind::file, RestBackground::mist, path};
}

WallpaperSource WallpaperSource::ofAerial(const QString& id)
{
    return {Kind::aerial, RestBackground::mist, id};
}

WallpaperSource WallpaperSource::ofVideo(const QString& path)
{
    return {Kind::video, RestBackground::mist, path};
}
