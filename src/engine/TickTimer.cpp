/*
 * Runs a repeating one-second timer and a single-shot one, both ending in the same callback.
 * start() sets the first phase, and fired() measures it anew at each tick. plan() passes that
 * state to planFor(), which only calculates, and then applies the answer to the timers. A rephase
 * borrows the repeating timer for one odd interval, after which fired() restores the full second.
 */
#include "engine/TickTimer.h"

#include "engine/Clock.h"

#include <cmath>

namespace {

constexpr double period = 1.0;
// How far from a shown second's boundary the tick lands.
constexpr double sampleOffset = 0.5;
// Phase differences smaller than this are left alone, so jitter never restarts the timer.
constexpr double phaseSlack = 0.05;
// Wake-ups land just after their moment, so the moment has surely passed.
constexpr double wakeDelay = 0.005;

double fraction(double t)
{
    return t - std::floor(t);
}

// Rounded up, so a wake-up never comes before its moment; float noise is not a millisecond.
int milliseconds(double seconds)
{
    return int(std::ceil(seconds * 1000.0 - 1e-6));
}

} // namespace

TickTimer::TickTimer(const Clock& clock, std::function<void()> onTick, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_onTick(std::move(onTick))
{
    m_repeating.setTimerType(Qt::PreciseTimer);
    m_wake.setTimerType(Qt::PreciseTimer);
    m_wake.setSingleShot(true);
    connect(&m_repeating, &QTimer::timeout, this, [this] { fired(); });
    connect(&m_wake, &QTimer::timeout, this, [this] {
        // Cleared before the callback, so a plan() made from inside it can arm the next wake-up.
        m_armedWake.reset();
        m_onTick();
    });
}

void TickTimer::start()
{
    const double now = m_clock.now();
    m_repeating.start(milliseconds(period));
    m_nextTick = now + period;
    m_phase = fraction(now);
}

void TickTimer::fired()
{
    const double now = m_clock.now();
    // The timer still has the shortened or lengthened interval of the rephase and would keep
    // repeating it.
    if (m_rephasing) {
        m_rephasing = false;
        m_repeating.setInterval(milliseconds(period));
    }
    m_phase = fraction(now);
    m_nextTick = now + period;
    m_onTick();
}

void TickTimer::plan(double now, std::optional<double> anchor, std::optional<double> due)
{
    const Plan next = planFor(now, m_nextTick, m_phase, anchor, due, m_armedWake);
    if (next.rephaseAfterMs) {
        m_repeating.start(*next.rephaseAfterMs);
        m_rephasing = true;
        m_nextTick = now + *next.rephaseAfterMs / 1000.0;
        m_phase = fraction(m_nextTick);
    }
    if (next.wakeAfterMs) {
        // Starting the timer again replaces its earlier moment, so at most one wake-up is pending.
        m_wake.start(*next.wakeAfterMs);
        m_armedWake = due;
    }
}

TickTimer::Plan TickTimer::planFor(double now, double nextTick, double tickPhase,
                                   std::optional<double> anchor, std::optional<double> due,
                                   std::optional<double> armedWake)
{
    Plan plan;
    if (anchor && std::isfinite(*anchor)) {
        const double wanted = fraction(*anchor + sampleOffset);
        const double apart = std::abs(wanted - tickPhase);
        // Phases lie on a circle: 0.98 and 0.01 are 0.97 apart by subtraction but only 0.03 around
        // the wrap, so they count as equal.
        if (std::min(apart, 1.0 - apart) > phaseSlack) {
            // With anchor 100.2 the wanted phase is 0.7; at now 50.1 the delay is 0.6, a restart
            // after 600 ms. A delay under 0.05 gets a whole second more, so the tick doesn't come
            // at once.
            double delay = fraction(wanted - fraction(now));
            if (delay < phaseSlack)
                delay += period;
            plan.rephaseAfterMs = milliseconds(delay);
            nextTick = now + delay;
        }
    }
    // Compared with the tick as just moved. With now 10.0, due 10.3 and the next tick at 10.7, the
    // wake-up comes after 305 ms. A later due is left to the tick.
    if (due && std::isfinite(*due) && *due > now && *due + wakeDelay < nextTick) {
        const bool alreadyArmed = armedWake && std::abs(*armedWake - *due) < 0.001;
        if (!alreadyArmed)
            plan.wakeAfterMs = milliseconds(*due - now + wakeDelay);
    }
    return plan;
}
