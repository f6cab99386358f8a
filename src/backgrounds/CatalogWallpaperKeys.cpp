/*
 * Takes the default key and the normalizing of one key from the catalog, but prunes a list of
 * choices through ChosenBackgrounds, which looks at the files on disk.
 */
#include "backgrounds/CatalogWallpaperKeys.h"

#include "backgrounds/ChosenBackgrounds.h"
#include "backgrounds/WallpaperCatalog.h"

CatalogWallpaperKeys::CatalogWallpaperKeys(const WallpaperCatalog& catalog)
    : m_catalog(catalog)
{}

QString CatalogWallpaperKeys::defaultKey() const
{
    return m_catalog.defaultKey();
}

QString CatalogWallpaperKeys::normalized(const QString& key) const
{
    return m_catalog.normalized(key);
}

QStringList CatalogWallpaperKeys::normalizedChoices(const QStringList& keys) const
{
    return ChosenBackgrounds::pruned(keys);
}
