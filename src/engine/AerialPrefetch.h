#pragma once

#include <QString>

// Downloads a chosen aerial ahead of the next rest. The base class knows no aerials.
class AerialPrefetch {
public:
    virtual ~AerialPrefetch() = default;
    // Starts caching the aerial when the catalog knows the id; an unknown id does nothing.
    virtual void prefetch(const QString& /*aerialId*/) {}
};
