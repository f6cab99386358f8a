#pragma once

#include "app/RestHotKey.h"
#include "platform/hotkey/HotKeyGrab.h"
#include "support/ManualCalls.h"

#include <QList>

// What a fake grab was asked to do. Lives in the test; the grab itself belongs to the hot key.
struct FakeGrabLog {
    explicit FakeGrabLog(const ManualCalls& timeline, int failures = 0)
        : failuresLeft(failures)
        , time(timeline)
    {}

    int failuresLeft;
    const ManualCalls& time;
    HotKeyGrab::Result failure = HotKeyGrab::Result::taken;
    int listens = 0;
    int stops = 0;
    int ungrabs = 0;
    QList<qint64> grabTimesMs;
    QList<KeyChord> grabbed;
    HotKeyGrab::Pressed pressed;
    HotKeyGrab::KeyboardChanged keyboardChanged;

    // A press of the chord, as the platform would report it.
    void press() const { pressed(); }
};

// A grab that fails as often as the log says, then succeeds.
class FakeHotKeyGrab : public HotKeyGrab {
public:
    explicit FakeHotKeyGrab(FakeGrabLog& log)
        : m_log(log)
    {}

    void listen(Pressed pressed, KeyboardChanged keyboardChanged) override
    {
        ++m_log.listens;
        m_log.pressed = std::move(pressed);
        m_log.keyboardChanged = std::move(keyboardChanged);
    }
    void stopListening() override
    {
        ++m_log.stops;
        m_log.pressed = {};
    }
    Result grab(const KeyChord& chord) override
    {
        m_log.grabTimesMs << m_log.time.time();
        m_log.grabbed << chord;
        if (m_log.failuresLeft == 0)
            return Result::grabbed;
        --m_log.failuresLeft;
        return m_log.failure;
    }
    void ungrab() override { ++m_log.ungrabs; }

private:
    FakeGrabLog& m_log;
};
