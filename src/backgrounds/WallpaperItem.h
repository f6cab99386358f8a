#pragma once

#include "backgrounds/WallpaperSource.h"

#include <QString>

// One choice of the background picker. The key is what choosing it stores, and its identity in
// lists.
struct WallpaperItem {
    QString key;
    QString title;
    WallpaperSource source;

    bool operator==(const WallpaperItem&) const = default;
};
