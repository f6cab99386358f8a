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
    virtual void observe(SystemEventHandlers) {}
};
