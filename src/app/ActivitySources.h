#pragma once

#include "platform/activity/ActivityWatches.h"

#include <memory>

class IdleWatch;
class WaitCondition;

// The watches of what the user is doing, chosen for this session: calls, screen casts and, on
// GNOME and Wayland desktops, idleness from the desktop's own services; on an X11 session the X
// server tells idleness (where nothing else does) and full-screen windows. A Wayland session's
// X server is XWayland, which sees neither input to Wayland windows nor those windows, so it is
// not asked. A watch without a source is null: the model then uses its harmless default.
class ActivitySources {
public:
    explicit ActivitySources(const QDBusConnection& sessionBus);
    ~ActivitySources();
    ActivitySources(const ActivitySources&) = delete;
    ActivitySources& operator=(const ActivitySources&) = delete;

    IdleWatch* idle() const;
    WaitCondition* call() const { return m_watches.callWait(); }
    WaitCondition* screenSharing() const { return m_watches.screenShareWait(); }
    WaitCondition* fullScreen() const { return m_fullScreen.get(); }

private:
    ActivityWatches m_watches;
    std::unique_ptr<IdleWatch> m_x11Idle;
    std::unique_ptr<WaitCondition> m_fullScreen;
};
