#pragma once

#include "engine/DelayedCalls.h"

// Delayed calls on Qt's timers, for the application.
class TimerDelayedCalls final : public DelayedCalls {
public:
    void after(int milliseconds, QObject* context, std::function<void()> call) override;
};
