#pragma once

#include "engine/UnavailableReason.h"

#include <QObject>

// Something the user is doing that an automatic rest waits for: a call, sharing the screen, a
// full-screen window. A condition follows the desktop's own events, so it does no work while
// nothing changes.
class WaitCondition : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    // Why the condition cannot be seen; none while it is available or still finding out.
    virtual UnavailableReason unavailableReason() const = 0;
    // Whether it applies now. Never true while unavailable.
    virtual bool isActive() const = 0;

signals:
    void activeChanged();
    // isAvailable or unavailableReason changed, e.g. once a service answered.
    void availabilityChanged();
};

// The harmless default: it cannot be seen, and never makes a rest wait.
class NeverWaits final : public WaitCondition {
    Q_OBJECT

public:
    using WaitCondition::WaitCondition;

    bool isAvailable() const override { return false; }
    UnavailableReason unavailableReason() const override
    {
        return UnavailableReason::desktopDoesNotTell;
    }
    bool isActive() const override { return false; }
};
