#pragma once

#include "platform/x11/HotKeyGrab.h"

#include <QElapsedTimer>
#include <QList>

// What a fake grab was asked to do. Lives in the test; the grab itself belongs to the hot key.
struct FakeGrabLog {
    explicit FakeGrabLog(int failures = 0)
        : failuresLeft(failures)
    {}

    int failuresLeft;
    int listens = 0;
    int stops = 0;
    int ungrabs = 0;
    QList<qint64> grabTimesMs;
    QElapsedTimer clock;
    HotKeyGrab::Pressed pressed;

    // A press of the key, as the platform would report it.
    void press() const { pressed(); }
};

// A grab that fails as often as the log says, then succeeds.
class FakeHotKeyGrab : public HotKeyGrab {
public:
    explicit FakeHotKeyGrab(FakeGrabLog& log)
        : m_log(log)
    {
        m_log.clock.start();
    }

    void listen(Pressed pressed) override
    {
        ++m_log.listens;
        m_log.pressed = std::move(pressed);
    }
    void stopListening() override
    {
        ++m_log.stops;
        m_log.pressed = {};
    }
    bool grab() override
    {
        m_log.grabTimesMs << m_log.clock.elapsed();
        if (m_log.failuresLeft == 0)
            return true;
        --m_log.failuresLeft;
        return false;
    }
    void ungrab() override { ++m_log.ungrabs; }

private:
    FakeGrabLog& m_log;
};
