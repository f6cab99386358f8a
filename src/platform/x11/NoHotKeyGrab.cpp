#include "platform/x11/HotKeyGrab.h"

namespace {

// Builds for a platform without a back end of its own: the key is never taken.
class NoHotKeyGrab : public HotKeyGrab {
public:
    void listen(Pressed) override {}
    void stopListening() override {}
    bool grab() override { return false; }
    void ungrab() override {}
};

} // namespace

std::unique_ptr<HotKeyGrab> createSystemHotKeyGrab()
{
    return std::make_unique<NoHotKeyGrab>();
}
