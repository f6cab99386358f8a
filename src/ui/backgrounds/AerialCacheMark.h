#pragma once

#include <QColor>
#include <QString>

#include <optional>

class AerialPlayback;
class Language;
class WallpaperSource;

// Whether the local copy of an aerial is missing, being downloaded or complete, as a picker tile
// shows it. Paintings and files have no mark.
enum class AerialCacheMark { notCached, downloading, cached };

// The mark of a background: downloading while the cache fetches that aerial, else cached once a
// complete copy exists, else not cached; none for anything but an aerial.
std::optional<AerialCacheMark> cacheMark(const WallpaperSource& source,
                                         const AerialPlayback& playback);

// The mark's words, also its spoken name.
QString cacheMarkText(AerialCacheMark mark, const Language& language);
// The mark's symbol, a disc with a white glyph, and the disc's colour.
QString cacheMarkSymbol(AerialCacheMark mark);
QColor cacheMarkColor(AerialCacheMark mark);
