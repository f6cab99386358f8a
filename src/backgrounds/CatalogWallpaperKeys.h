#pragma once

#include "engine/WallpaperKeys.h"

class WallpaperCatalog;

// The model's view of the wallpaper key rules, answered by a catalog that outlives it.
class CatalogWallpaperKeys final : public WallpaperKeys {
public:
    explicit CatalogWallpaperKeys(const WallpaperCatalog& catalog);

    QString defaultKey() const override;
    QString normalized(const QString& key) const override;
    QStringList normalizedChoices(const QStringList& keys) const override;

private:
    const WallpaperCatalog& m_catalog;
};
