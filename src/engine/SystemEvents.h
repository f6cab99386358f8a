#pragma once

#include <functional>

struct SystemEventHandlers {
    std::function<void()> wake;
    std::function<void()> willSleep;
    std::function<void(bool locked)> lockChanged;
};

// Wake, sleep, lock and unlock of the desktop session. The base class reports nothing.
class SystemEvents {
public:
    virtual ~SystemEvents() = default;
    // NOLINTNEXTLINE(performance-unnecessary-value-param): overrides keep the handlers.
    virtual void observe(SystemEventHandlers /*handlers*/) {}
};
