#pragma once

#include "backgrounds/WallpaperItem.h"

#include <QList>
#include <QString>

// A titled list of picker choices, in display order. The title is the group's identity.
struct WallpaperGroup {
    QString title;
    QList<WallpaperItem> items;

    bool operator==(const WallpaperGroup&) const = default;
};
