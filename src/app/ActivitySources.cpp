/*
 * Chooses the idle and full-screen sources once, at construction: the desktop's own idle watch
 * wins, and the X11 ones are made only outside Wayland with DISPLAY set.
 */
#include "app/ActivitySources.h"

#include "engine/IdleWatch.h"
#include "engine/WaitCondition.h"

#if KOVANI_HAS_X11_ACTIVITY
#include "platform/x11activity/X11FullScreenWait.h"
#include "platform/x11activity/X11IdleWatch.h"
#endif

ActivitySources::ActivitySources(const QDBusConnection& sessionBus)
    : m_watches(sessionBus, ActivityWatches::currentSession())
{
#if KOVANI_HAS_X11_ACTIVITY
    if (ActivityWatches::currentSession().wayland || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (!m_watches.idleWatch())
        m_x11Idle = std::make_unique<X11IdleWatch>();
    m_fullScreen = std::make_unique<X11FullScreenWait>();
#endif
}

// Defined here because unique_ptr needs the complete watch types to delete them.
ActivitySources::~ActivitySources() = default;

IdleWatch* ActivitySources::idle() const
{
    return m_watches.idleWatch() ? m_watches.idleWatch() : m_x11Idle.get();
}
