#include "app/ActivitySources.h"

#if KOVANI_HAS_X11_ACTIVITY
#include "platform/x11activity/X11FullScreenWait.h"
#include "platform/x11activity/X11IdleWatch.h"
#endif

ActivitySources::ActivitySources(const QProcessEnvironment& environment)
{
    const bool x11Session =
        !isWaylandSession(environment) && !environment.value(QStringLiteral("DISPLAY")).isEmpty();
#if KOVANI_HAS_X11_ACTIVITY
    if (x11Session) {
        m_idle = std::make_unique<X11IdleWatch>();
        m_fullScreen = std::make_unique<X11FullScreenWait>();
    }
#else
    Q_UNUSED(x11Session);
#endif
}

ActivitySources::~ActivitySources() = default;

bool ActivitySources::isWaylandSession(const QProcessEnvironment& environment)
{
    return environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland") ||
           !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}
