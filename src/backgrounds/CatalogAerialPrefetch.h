#pragma once

#include "engine/AerialPrefetch.h"

#include <QMetaObject>
#include <QString>

class Backgrounds;

// The model's prefetch, answered by the aerial catalog and cache of backgrounds that outlive it.
// An aerial asked for before the catalog is read is fetched once it is.
class CatalogAerialPrefetch final : public AerialPrefetch {
public:
    explicit CatalogAerialPrefetch(Backgrounds& backgrounds);
    ~CatalogAerialPrefetch() override;

    void prefetch(const QString& aerialId) override;

private:
    Backgrounds& m_backgrounds;
    QString m_waiting;
    QMetaObject::Connection m_read;
};
