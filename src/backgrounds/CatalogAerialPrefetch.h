#pragma once

#include "engine/AerialPrefetch.h"

class AerialCatalog;
class AerialPlayback;

// The model's prefetch, answered by the catalog and the aerial cache, both outliving it.
class CatalogAerialPrefetch final : public AerialPrefetch {
public:
    CatalogAerialPrefetch(const AerialCatalog& catalog, AerialPlayback& playback);

    void prefetch(const QString& aerialId) override;

private:
    const AerialCatalog& m_catalog;
    AerialPlayback& m_playback;
};
