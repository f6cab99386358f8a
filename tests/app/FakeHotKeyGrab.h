#pragma once

#include "app/RestHotKey.h"
#include "platform/hotkey/HotKeyGrab.h"

#include <QList>

#include <map>

// Time the test moves by hand: calls scheduled on it run when the test advances past them.
struct FakeTimeline {
    qint64 nowMs = 0;
    // Ordered by time; calls due at the same moment keep the order they were scheduled in.
    std::multimap<qint64, std::function<void()>> due;

    RestHotKey::Schedule schedule()
    {
        return [this](std::chrono::milliseconds delay, std::function<void()> call) {
            due.emplace(nowMs + delay.count(), std::move(call));
        };
    }
    // Runs every call due within ms from now, in order, with the time at each call's moment.
    void advance(qint64 ms)
    {
        const qint64 end = nowMs + ms;
        while (!due.empty() && due.begin()->first <= end) {
            const auto next = due.begin();
            nowMs = next->first;
            const std::function<void()> call = std::move(next->second);
            due.erase(next);
            call();
        }
        nowMs = end;
    }
};

// What a fake grab was asked to do. Lives in the test; the grab itself belongs to the hot key.
struct FakeGrabLog {
    explicit FakeGrabLog(const FakeTimeline& timeline, int failures = 0)
        : failuresLeft(failures)
        , time(timeline)
    {}

    int failuresLeft;
    const FakeTimeline& time;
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
        m_log.grabTimesMs << m_log.time.nowMs;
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
