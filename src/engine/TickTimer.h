#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class Clock;

// Drives the one-second tick. The tick is phased half a second away from the whole seconds of the
// countdown in view, so the time's late firing never makes a shown second skip or repeat; when a
// rest ends or falls due between two ticks, one extra wake-up comes at that moment.
class TickTimer : public QObject {
    Q_OBJECT

public:
    struct Plan {
        // Restart the repeating tick after this many milliseconds, to move its phase.
        std::optional<int> rephaseAfterMs;
        // Wake up once after this many milliseconds, for a moment that falls between ticks.
        std::optional<int> wakeAfterMs;
    };

    TickTimer(const Clock& clock, std::function<void()> onTick, QObject* parent = nullptr);

    void start();
    // anchor: the moment whose whole seconds are shown; due: the next moment something happens.
    void plan(double now, std::optional<double> anchor, std::optional<double> due);

    // Pure planning: the repeating tick next fires at nextTick, with the phase tickPhase in [0, 1).
    static Plan planFor(double now, double nextTick, double tickPhase, std::optional<double> anchor,
                        std::optional<double> due, std::optional<double> armedWake);

private:
    void fired();

    const Clock& m_clock;
    std::function<void()> m_onTick;
    QTimer m_repeating;
    QTimer m_wake;
    double m_nextTick = 0;
    double m_phase = 0;
    bool m_rephasing = false;
    std::optional<double> m_armedWake;
};
