/*
 * Starts the download of an aerial by id, holding the request back until the catalog has been
 * read. Just one id waits: a second early request replaces the first.
 */
#include "backgrounds/CatalogAerialPrefetch.h"

#include "backgrounds/Backgrounds.h"

#include <utility>

CatalogAerialPrefetch::CatalogAerialPrefetch(Backgrounds& backgrounds)
    : m_backgrounds(backgrounds)
    , m_read(QObject::connect(&backgrounds, &Backgrounds::aerialsChanged, [this] {
        if (!m_waiting.isEmpty())
            prefetch(std::exchange(m_waiting, QString()));
    }))
{}

CatalogAerialPrefetch::~CatalogAerialPrefetch()
{
    // The lambda was connected without a context object, so the connection would otherwise outlive
    // `this`.
    QObject::disconnect(m_read);
}

void CatalogAerialPrefetch::prefetch(const QString& aerialId)
{
    if (!m_backgrounds.aerials().isRead()) {
        m_waiting = aerialId;
        return;
    }
    if (const std::optional<AerialAsset> asset = m_backgrounds.aerials().item(aerialId))
        m_backgrounds.playback().cache(*asset);
}
