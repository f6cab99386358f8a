#pragma once

#include "backgrounds/AerialAsset.h"
#include "backgrounds/AerialPaths.h"
#include "backgrounds/WallpaperGroup.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// The landscape videos of the system's aerial store, read once: the picker's titled groups, the
// assets by id, and their thumbnails. Every failure (no manifest, a malformed one, no landscape
// category) gives an empty catalog.
class AerialCatalog {
public:
    // Reads the manifest and names table now; the thumbnail folder is fixed here too.
    explicit AerialCatalog(const AerialPaths& paths);

    // The catalog of the current user, made on first use and kept for the process.
    static AerialCatalog& shared();

    // The landscape subcategories that have usable videos, in the manifest's preferred order.
    const QList<WallpaperGroup>& groups() const { return m_groups; }
    // A usable video of the landscape category, also one that is listed in no group.
    std::optional<AerialAsset> item(const QString& id) const;
    // The video's "<id>.png" thumbnail, cached once loaded; a null image when there is none (a
    // later call looks again). Main thread only.
    QImage thumbnail(const QString& id);

private:
    void load(const QString& manifestFolder);

    QList<WallpaperGroup> m_groups;
    QHash<QString, AerialAsset> m_assets;
    QString m_thumbnailFolder;
    QHash<QString, QImage> m_thumbnails;
};
