#include "ui/overlay/KeyboardRequest.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

void requestKeyboard(QWindow* window)
{
    window->requestActivate();
    if (!window->isVisible() || !(window->flags() & Qt::X11BypassWindowManagerHint))
        return;
    // Other platforms (offscreen among them) may answer for X11 without an X connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
}
