#pragma once

#include <QProcessEnvironment>
#include <QString>

// How the rest windows get above everything. Where the window manager can be passed by (X11, and
// XWayland under mutter, which focuses such windows), an unmanaged window covers its screen
// exactly. On Qt's Wayland platform a client places nothing, so each window asks to be full
// screen on its own output.
enum class RestWindowStyle { unmanaged, fullScreen };

RestWindowStyle restWindowStyleFor(const QString& platformName,
                                   const QProcessEnvironment& environment);
