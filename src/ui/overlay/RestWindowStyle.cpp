/*
 * Picks the window style from the Qt platform name and, only under xcb, from the environment,
 * which tells XWayland on Plasma from the other X11 cases.
 */
#include "ui/overlay/RestWindowStyle.h"

namespace {

bool onWaylandSession(const QProcessEnvironment& environment)
{
    return !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
           environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
}

bool onPlasma(const QProcessEnvironment& environment)
{
    // The variable holds a colon-separated list and a whole entry must match: "KDE" and "X:KDE"
    // pass, "KDE5" does not.
    return environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"))
        .split(u':')
        .contains(QLatin1String("KDE"));
}

} // namespace

RestWindowStyle restWindowStyleFor(const QString& platformName,
                                   const QProcessEnvironment& environment)
{
    if (platformName.startsWith(QLatin1String("wayland")))
        return RestWindowStyle::fullScreen;
    // KWin gives XWayland windows it manages the keyboard, never those that pass it by.
    if (platformName == QLatin1String("xcb") && onWaylandSession(environment) &&
        onPlasma(environment))
        return RestWindowStyle::fullScreen;
    return RestWindowStyle::unmanaged;
}
