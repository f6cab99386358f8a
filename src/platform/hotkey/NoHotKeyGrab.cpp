#include "platform/hotkey/HotKeyGrab.h"

namespace {

// Builds for a platform without a back end of its own: the chord is never taken.
class NoHotKeyGrab : public HotKeyGrab {
public:
    void listen(Pressed, KeyboardChanged) override {}
    void stopListening() override {}
    Result grab(const KeyChord&) override { return Result::unsupported; }
    void ungrab() override {}
};

} // namespace

std::unique_ptr<HotKeyGrab> createSystemHotKeyGrab()
{
    return std::make_unique<NoHotKeyGrab>();
}
