#pragma once

#include <QProcessEnvironment>
#include <QString>

// How the rest windows get above everything. Where the window manager can be passed by (X11, and
// XWayland under mutter and sway), an unmanaged window covers its screen exactly. KWin gives the
// keyboard only to XWayland windows it manages, and on Qt's Wayland platform a client places
// nothing: there each window asks to be full screen on its own output.
enum class RestWindowStyle { unmanaged, fullScreen };

RestWindowStyle restWindowStyleFor(const QString& platformName,
                                   const QProcessEnvironment& environment);
