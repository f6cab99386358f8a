#pragma once

#include <QByteArrayList>

// Variables Qt reads once, while its platform starts, set for that moment only: taken back as
// soon as the application object exists, so that no program Kovani starts inherits them. A
// variable the user set stays as it is.
class StartOnlyEnvironment {
public:
    StartOnlyEnvironment() = default;
    StartOnlyEnvironment(const StartOnlyEnvironment&) = delete;
    StartOnlyEnvironment& operator=(const StartOnlyEnvironment&) = delete;
    ~StartOnlyEnvironment() { takeBack(); }

    void set(const char* name, const QByteArray& value);
    // Qt's X11 platform copies every repaint to the X server through its socket rather than
    // shared memory. With shared memory it waits on a round trip to the server before each
    // repaint, which wakes Kovani and its X event thread twice more for every window every
    // second of a rest; the few squares of the ring that change cost less through the socket.
    // And a change is drawn at once rather than 5 ms later, which would be one more wake-up
    // each second of a rest.
    void setForRestWindows();
    // Call once the application object exists.
    void takeBack();

private:
    QByteArrayList m_set;
};
