/*
 * Looks the id up in the catalog and hands the asset to the playback cache; an id the catalog
 * lacks is ignored.
 */
#include "backgrounds/CatalogAerialPrefetch.h"

#include "backgrounds/AerialCatalog.h"
#include "backgrounds/AerialPlayback.h"

CatalogAerialPrefetch::CatalogAerialPrefetch(const AerialCatalog& catalog, AerialPlayback& playback)
    : m_catalog(catalog)
    , m_playback(playback)
{}

void CatalogAerialPrefetch::prefetch(const QString& aerialId)
{
    if (const std::optional<AerialAsset> asset = m_catalog.item(aerialId))
        m_playback.cache(*asset);
}
