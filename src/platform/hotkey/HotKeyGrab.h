#pragma once

#include "engine/KeyChord.h"

#include <functional>
#include <memory>

// One system-wide key chord, taken for this process. Main thread only.
class HotKeyGrab {
public:
    using Pressed = std::function<void()>;
    using KeyboardChanged = std::function<void()>;

    enum class Result {
        grabbed,
        // Another program holds the chord; it may let go of it later.
        taken,
        // There is no keyboard service to ask, or it has no key for the chord.
        unsupported,
    };

    virtual ~HotKeyGrab() = default;

    // Starts passing presses of the chord to pressed, and changes of the keyboard's map (after
    // which the chord may sit on other keys) to keyboardChanged. Both are called from inside the
    // platform's event dispatch, so they should only queue work.
    virtual void listen(Pressed pressed, KeyboardChanged keyboardChanged) = 0;
    virtual void stopListening() = 0;

    // Takes the chord, letting go of any taken before. Unless it answers grabbed, nothing is
    // left taken.
    virtual Result grab(const KeyChord& chord) = 0;
    virtual void ungrab() = 0;
};

// The grab of the platform this build is for.
std::unique_ptr<HotKeyGrab> createSystemHotKeyGrab();
