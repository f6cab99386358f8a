#pragma once

#include "engine/IdleWatch.h"
#include "engine/WaitCondition.h"

#include <QProcessEnvironment>

#include <memory>

// The watches of what the user is doing, chosen for this session. On an X11 session the X server
// tells idleness and full-screen windows; on a Wayland session its X server is XWayland, which
// sees neither input to Wayland windows nor those windows, so it is not asked. A watch without a
// source here is left null: the model then uses its harmless default.
class ActivitySources {
public:
    explicit ActivitySources(const QProcessEnvironment& environment);
    ~ActivitySources();
    ActivitySources(const ActivitySources&) = delete;
    ActivitySources& operator=(const ActivitySources&) = delete;

    IdleWatch* idle() const { return m_idle.get(); }
    WaitCondition* call() const { return m_call.get(); }
    WaitCondition* screenSharing() const { return m_screenSharing.get(); }
    WaitCondition* fullScreen() const { return m_fullScreen.get(); }

    static bool isWaylandSession(const QProcessEnvironment& environment);

private:
    std::unique_ptr<IdleWatch> m_idle;
    std::unique_ptr<WaitCondition> m_call;
    std::unique_ptr<WaitCondition> m_screenSharing;
    std::unique_ptr<WaitCondition> m_fullScreen;
};
