#include "ui/overlay/KeyboardRequest.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* x11Connection()
{
    // Other platforms (offscreen among them) may answer for X11 without an X connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void requestKeyboard(QWindow* window)
{
    window->requestActivate();
    if (!window->isVisible() || !(window->flags() & Qt::X11BypassWindowManagerHint))
        return;
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void releaseX11Keyboard()
{
    QWindow* focused = QGuiApplication::focusWindow();
    xcb_connection_t* connection = focused ? x11Connection() : nullptr;
    if (!connection || !focused->isExposed())
        return;
    // A window manager that moves the focus to a window of its own tells Qt so (KWin). Qt lets
    // go of its window only on seeing the focus leave it, which it does not when the focus went
    // nowhere, to follow the pointer (sway): the focus goes back there first, then nowhere.
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool nowhere =
        reply && (reply->focus == XCB_NONE || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT);
    std::free(reply);
    if (!nowhere)
        return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(focused->winId()),
                        XCB_CURRENT_TIME);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_NONE, XCB_CURRENT_TIME);
    xcb_flush(connection);
}
