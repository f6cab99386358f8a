#pragma once

#include <functional>
#include <memory>

// One system-wide key combination, taken for this process. Main thread only.
class HotKeyGrab {
public:
    using Pressed = std::function<void()>;

    virtual ~HotKeyGrab() = default;

    // Starts passing presses of the key to pressed. It is called from inside the platform's
    // event dispatch, so it should only queue work.
    virtual void listen(Pressed pressed) = 0;
    virtual void stopListening() = 0;

    // Takes the key; false when it cannot be had (another program holds it, or there is no
    // keyboard service to ask), in which case nothing is left taken.
    virtual bool grab() = 0;
    virtual void ungrab() = 0;
};

// The grab of the platform this build is for.
std::unique_ptr<HotKeyGrab> createSystemHotKeyGrab();
