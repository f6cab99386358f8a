#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/RestPanels.h"
#include "engine/SystemEvents.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <ctime>

bool AppModel::isQuiet(double at) const
{
    if (!m_quietEnabled || m_quietStartMinutes == m_quietEndMinutes)
        return false;
    const std::time_t seconds = std::time_t(std::floor(at));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return false;
    const int minute = local.tm_hour * 60 + local.tm_min;
    if (m_quietStartMinutes < m_quietEndMinutes)
        return m_quietStartMinutes <= minute && minute < m_quietEndMinutes;
    // The window crosses midnight.
    return minute >= m_quietStartMinutes || minute < m_quietEndMinutes;
}

bool AppModel::isPaused() const
{
    return m_pauseUntil && *m_pauseUntil > m_tick;
}

// A frozen rest keeps its time left. A held rest may keep 0 s; any other keeps at least 1 s, so
// that it comes back to be seen.
double AppModel::frozenLeft(ReminderKind kind, double end, double now) const
{
    return std::max(end - now, m_heldRest.contains(kind) ? 0.0 : 1.0);
}

void AppModel::freezeOpenRests(double now, KindMap<double>& into)
{
    for (ReminderKind kind : allKinds) {
        if (const auto end = m_restEnds.get(kind)) {
            into.set(kind, frozenLeft(kind, *end, now));
            m_restEnds.remove(kind);
        }
    }
}

void AppModel::pause(int minutes)
{
    if (minutes <= 0)
        return;
    const double now = m_clock->now();
    for (ReminderKind kind : allKinds) {
        if (const auto end = m_restEnds.get(kind)) {
            m_frozenRest.set(kind, frozenLeft(kind, *end, now));
            m_restEnds.remove(kind);
        } else if (const auto locked = m_lockFrozenRest.get(kind)) {
            m_frozenRest.set(kind, *locked);
            m_lockFrozenRest.remove(kind);
        } else if (const auto due = m_nextFire.get(kind)) {
            m_frozenCountdown.set(kind, std::max(*due - now, 0.0));
            m_nextFire.remove(kind);
        }
    }
    m_pauseUntil = now + minutes * 60.0;
    settle(now, std::nullopt);
}

void AppModel::applyFrozen(double now)
{
    for (ReminderKind kind : allKinds) {
        if (const auto rest = m_frozenRest.get(kind)) {
            m_restEnds.set(kind, now + *rest);
            m_frozenRest.remove(kind);
        } else if (const auto countdown = m_frozenCountdown.get(kind)) {
            m_nextFire.set(kind, now + *countdown);
            m_frozenCountdown.remove(kind);
        }
    }
}

void AppModel::resume()
{
    m_pauseUntil.reset();
    applyFrozen(m_clock->now());
    refresh();
    persist();
    m_panels->sync(*this);
    emit stateChanged();
}

void AppModel::setScreenLocked(bool locked)
{
    if (locked == m_screenLocked)
        return;
    m_screenLocked = locked;
    const double now = m_clock->now();
    setTick(now);
    if (locked) {
        freezeOpenRests(now, m_lockFrozenRest);
        persist();
        m_panels->sync(*this);
    } else {
        for (ReminderKind kind : allKinds) {
            if (const auto rest = m_lockFrozenRest.get(kind)) {
                m_restEnds.set(kind, now + *rest);
                m_lockFrozenRest.remove(kind);
            }
        }
        persist();
        refresh();
        m_panels->sync(*this);
    }
    emit stateChanged();
    planTicks(now);
}

void AppModel::observeSystem()
{
    if (m_observing)
        return;
    m_observing = true;
    const QPointer<AppModel> self(this);
    m_systemEvents->observe({
        .wake =
            [self] {
                if (self)
                    self->refresh();
            },
        .willSleep =
            [self] {
                if (self)
                    self->persist();
            },
        .lockChanged =
            [self](bool locked) {
                if (self)
                    self->setScreenLocked(locked);
            },
    });
}
