#pragma once

#include "engine/UnavailableReason.h"

#include <QObject>

#include <chrono>

// Whether keyboard and pointer input has reached the desktop lately. A watch waits on the
// desktop's own idle alarm: it does no work while input keeps coming.
class IdleWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    // Why the watch cannot tell; none while it is available or still finding out.
    virtual UnavailableReason unavailableReason() const = 0;
    // Signal idleStarted once input has been absent for at least threshold. A new threshold
    // rearms the watch; if input is already absent that long, it signals soon after.
    virtual void setThreshold(std::chrono::seconds threshold) = 0;

signals:
    // Input has been absent for idleSoFar (at least the threshold). Once per idle spell.
    void idleStarted(std::chrono::seconds idleSoFar);
    // Input came back after idleStarted.
    void idleEnded();
    // isAvailable or unavailableReason changed, e.g. once a service answered.
    void availabilityChanged();
};

// The harmless default: it cannot tell, and never signals.
class NoIdleWatch final : public IdleWatch {
    Q_OBJECT

public:
    using IdleWatch::IdleWatch;

    bool isAvailable() const override { return false; }
    UnavailableReason unavailableReason() const override
    {
        return UnavailableReason::desktopDoesNotTell;
    }
    void setThreshold(std::chrono::seconds /*threshold*/) override {}
};
