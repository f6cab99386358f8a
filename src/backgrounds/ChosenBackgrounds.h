#pragma once

#include "backgrounds/WallpaperItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The backgrounds the user chose from their own files, most recent first, as wallpaper keys:
// "file:<absolute path>" for a picture and "video:<absolute path>" for a video, which loops
// muted like an aerial. A file is taken only when it is a regular one (a link to a device or a
// pipe is not) whose first bytes say it is a picture or a video, a video of at most the size an
// aerial copy may have.
//
// The list comes from the settings file, so anything may be in it: what is read is pruned to
// keys of those two kinds whose files are still there, once each and at most `limit` of them.
class ChosenBackgrounds {
public:
    static constexpr qsizetype limit = 6;

    // The key choosing the file makes; nothing for a file that cannot be a background.
    static std::optional<QString> keyFor(const QString& path);
    // The key leads the list, once; the oldest beyond the limit goes.
    static QStringList with(const QStringList& keys, const QString& key);
    static QStringList pruned(const QStringList& keys);
    // The source of a "video:" key whose file is still a regular one.
    static std::optional<WallpaperSource> video(const QString& key);
    // The picker's tiles of a pruned list, titled by their file names.
    static QList<WallpaperItem> items(const QStringList& keys);
};
