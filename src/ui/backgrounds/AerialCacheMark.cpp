/*
 * Derives the cache mark of a background and gives its text, symbol and colour. cacheMark() asks
 * the playback for the state; the other three functions only map the mark it returns, so a tile
 * needs to ask once.
 */
#include "ui/backgrounds/AerialCacheMark.h"

#include "backgrounds/AerialPlayback.h"
#include "backgrounds/WallpaperSource.h"
#include "engine/Language.h"

std::optional<AerialCacheMark> cacheMark(const WallpaperSource& source,
                                         const AerialPlayback& playback)
{
    // Only aerials go on to the cache, so the id below is read from a source that has one.
    if (source.kind() != WallpaperSource::Kind::aerial)
        return std::nullopt;
    const QString id = source.aerialId();
    // A running download is tested first, so it shows even if isReady() would answer yes for the
    // same aerial.
    if (playback.downloadingID() == id)
        return AerialCacheMark::downloading;
    return playback.isReady(id) ? AerialCacheMark::cached : AerialCacheMark::notCached;
}

QString cacheMarkText(AerialCacheMark mark, const Language& language)
{
    switch (mark) {
    case AerialCacheMark::notCached:
        return language.s(QStringLiteral("未缓存"), QStringLiteral("Not cached"));
    case AerialCacheMark::downloading:
        return language.s(QStringLiteral("下载中"), QStringLiteral("Downloading"));
    case AerialCacheMark::cached:
        return language.s(QStringLiteral("已缓存"), QStringLiteral("Cached"));
    }
    // For a value outside the listed marks.
    return {};
}

QString cacheMarkSymbol(AerialCacheMark mark)
{
    switch (mark) {
    case AerialCacheMark::notCached:
        return QStringLiteral("arrow.down.circle");
    case AerialCacheMark::downloading:
        return QStringLiteral("arrow.down.circle.fill");
    case AerialCacheMark::cached:
        return QStringLiteral("checkmark.circle.fill");
    }
    return {};
}

QColor cacheMarkColor(AerialCacheMark mark)
{
    switch (mark) {
    case AerialCacheMark::notCached:
        // Translucent black lets the picture through; the download's disc is slightly denser.
        return QColor::fromRgbF(0, 0, 0, 0.45f);
    case AerialCacheMark::downloading:
        return QColor::fromRgbF(0, 0, 0, 0.55f);
    case AerialCacheMark::cached:
        return {0x34, 0xc7, 0x59}; // the desktop's usual "done" green
    }
    return {};
}
