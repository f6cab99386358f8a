#pragma once

#include <QObject>

#include <functional>

// Work for later on the event loop. What waits on time (the rest windows' presentations, the
// aerial downloads' limit) waits through it, so tests run it when they say time has passed
// instead of waiting for the clock.
class DelayedCalls {
public:
    virtual ~DelayedCalls() = default;
    // Calls `call` once after that many milliseconds, unless `context` is gone by then.
    virtual void after(int milliseconds, QObject* context, std::function<void()> call) = 0;
};
