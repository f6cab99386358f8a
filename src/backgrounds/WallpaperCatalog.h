#pragma once

#include "backgrounds/WallpaperGroup.h"
#include "backgrounds/WallpaperItem.h"
#include "backgrounds/WallpaperSource.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

class AerialCatalog;
class ImageStore;

// The wallpaper key and the list of rest backgrounds. A key is "builtin:<painting>",
// "file:<absolute path>", "aerial:<id>", "video:<absolute path>" or a bare painting name (an
// older form). Builds before videos came take a "video:" key for one naming nothing, and show
// the default.
//
// The default key is fixed when the catalog is made, the groups too until regroup(); whether a
// file key resolves is asked of the file system on every resolution.
class WallpaperCatalog {
public:
    // The system's still picture that leads the list and is the default when present.
    static QString horizonPicturePath();

    WallpaperCatalog(const AerialCatalog& aerials, const QString& horizonPath);

    // "file:" and the Horizon path when that file existed when the catalog was made, else
    // "builtin:mist".
    QString defaultKey() const { return m_defaultKey; }
    // The picker's list: the aerial groups (a "Sonoma" group holding Horizon first), then the
    // painted landscapes.
    const QList<WallpaperGroup>& groups() const { return m_groups; }
    // Makes the groups again, for an aerial catalog that has changed.
    void regroup() { m_groups = buildGroups(); }

    // A stored key that is still offered: keys of aerials no longer in the catalog, of the
    // "Sonoma" picture and of the system's plain colour pictures become the default key. An
    // aerial's key stands while the aerial catalog is not read yet.
    QString normalized(const QString& key) const;
    // What the key names, when that exists now.
    std::optional<WallpaperSource> source(const QString& key) const;
    // The key's source, else (for another key than the default) the default key's.
    std::optional<WallpaperSource> sourceOrDefault(const QString& key) const;
    // The full picture to draw for the key (after the fall-back) when that is a file: the cached
    // image, or a null image while it is decoded (the store's fullReady follows) or when the key
    // is not a file.
    QImage fullImage(const QString& key, ImageStore& images) const;

    // The Horizon picker item, when its file exists now.
    std::optional<WallpaperItem> horizonItem() const;
    // Whether the system picture at the path is a plain colour one, by its name.
    static bool isColorWallpaper(const QString& path);

private:
    QList<WallpaperGroup> buildGroups() const;

    const AerialCatalog& m_aerials;
    QString m_horizonPath;
    QString m_defaultKey;
    QList<WallpaperGroup> m_groups;
};
