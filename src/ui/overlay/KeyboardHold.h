#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWindow>

// Keeps the keyboard with one shown window: whenever focus leaves it (Alt+Tab, a click on
// another window) it asks for the focus back. It only asks and never grabs the keyboard, as a
// grab would keep a screen locker from locking while the user is away.
class KeyboardHold {
public:
    KeyboardHold() = default;
    KeyboardHold(const KeyboardHold&) = delete;
    KeyboardHold& operator=(const KeyboardHold&) = delete;
    ~KeyboardHold() { release(); }

    void hold(QWindow* window);
    // Lets go of the window, or of any window when none is named.
    void release(const QWindow* window = nullptr);

private:
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_watch;
};
