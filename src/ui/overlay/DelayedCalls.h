#pragma once

#include <QObject>

#include <functional>

// Work for later on the event loop. The rest windows' presentations wait through it, so tests
// run them when they say time has passed instead of waiting for the clock.
class DelayedCalls {
public:
    virtual ~DelayedCalls() = default;
    // Calls `call` once after that many milliseconds, unless `context` is gone by then.
    virtual void after(int milliseconds, QObject* context, std::function<void()> call) = 0;
};
