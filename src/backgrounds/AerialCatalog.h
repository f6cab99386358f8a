#pragma once

#include "backgrounds/AerialAsset.h"
#include "backgrounds/AerialPaths.h"
#include "backgrounds/WallpaperGroup.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The landscape videos of the system's aerial store, read once: the picker's titled groups, the
// assets by id, and where their thumbnails are. Every failure (no manifest, a malformed one, no
// landscape category) gives an empty catalog. Reading touches nothing shared, so it may run on
// any thread.
class AerialCatalog {
public:
    // A catalog not read yet: it has no videos.
    AerialCatalog() = default;
    // Reads the manifest and names table now; the thumbnail folder is fixed here too.
    explicit AerialCatalog(const AerialPaths& paths);

    // Whether this catalog was read from a store, even an absent or empty one.
    bool isRead() const { return m_read; }

    // The landscape subcategories that have usable videos, in the manifest's preferred order.
    const QList<WallpaperGroup>& groups() const { return m_groups; }
    // A usable video of the landscape category, also one that is listed in no group.
    std::optional<AerialAsset> item(const QString& id) const;
    // Where the video's "<id>.png" thumbnail would be; empty for an id that cannot name a file,
    // and before the catalog is read.
    QString thumbnailPath(const QString& id) const;

private:
    void load(const QString& manifestFolder);

    QList<WallpaperGroup> m_groups;
    QHash<QString, AerialAsset> m_assets;
    QString m_thumbnailFolder;
    bool m_read = false;
};
