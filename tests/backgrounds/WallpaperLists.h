/*
 * Both helpers keep the input's order and repeats, so comparing with an expected list checks the
 * sorting too; empty input gives an empty list.
 */
#pragma once

#include "backgrounds/WallpaperGroup.h"

#include <QStringList>

// Groups and items as plain lists, for comparisons.

inline QStringList titles(const QList<WallpaperGroup>& groups)
{
    QStringList result;
    for (const WallpaperGroup& group : groups)
        result.append(group.title);
    return result;
}

inline QStringList keys(const WallpaperGroup& group)
{
    QStringList result;
    for (const WallpaperItem& item : group.items)
        result.append(item.key);
    return result;
}
