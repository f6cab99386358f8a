/*
 * Watches one window's active state and asks for the keyboard again when a visible window loses
 * it.
 */
#include "ui/overlay/KeyboardHold.h"

#include "ui/overlay/KeyboardRequest.h"

#include <QTimer>

void KeyboardHold::hold(QWindow* window)
{
    if (window == m_window)
        return;
    release();
    m_window = window;
    if (!window)
        return;
    m_watch = QObject::connect(window, &QWindow::activeChanged, window, [window] {
        if (window->isActive() || !window->isVisible())
            return;
        // Asked on the next turn, once the window manager has finished moving the focus.
        QTimer::singleShot(0, window, [window] {
            // Tested again, as the window may have been hidden or have got the focus back within
            // that turn.
            if (window->isVisible() && !window->isActive())
                requestKeyboard(window);
        });
    });
}

void KeyboardHold::release(const QWindow* window)
{
    if (window && window != m_window)
        return;
    QObject::disconnect(m_watch);
    m_window = nullptr;
}
