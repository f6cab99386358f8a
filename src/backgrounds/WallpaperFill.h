#pragma once

#include "backgrounds/WallpaperSource.h"

#include <QString>

class WallpaperCatalog;

// What a rest background draws for a wallpaper key. The view draws a painting's resource, a
// file's full picture (solid black when it does not decode) or the aerial's looping video.
class WallpaperFill {
public:
    // The key's source; for a key that names nothing, the default key's; and when that names
    // nothing either (its file was removed), the mist painting.
    static WallpaperSource sourceFor(const QString& key, const WallpaperCatalog& catalog);
    // The Qt resource of a painting's picture, ":/paintings/Rest<Name>.jpg".
    static QString paintingResource(RestBackground painting);
};
