/*
 * Decides whether a moment falls in quiet hours, stops and restarts the schedule for pauses and
 * screen locks, and subscribes to system events. Each pause, resume, lock and unlock changes the
 * schedule state first, then saves it, syncs the panels and emits stateChanged. A lock freezes
 * open rests into a map of its own.
 */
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
    // Equal start and end make an empty window, not a whole day.
    if (!m_settings.quietEnabled || m_settings.quietStartMinutes == m_settings.quietEndMinutes)
        return false;
    const auto seconds = std::time_t(std::floor(at));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return false;
    // The end minute lies outside the window: 22:00 to 07:00 is 1320 to 420, so 23:30 (1410) is
    // quiet and 07:00 (420) is not.
    const int minute = local.tm_hour * 60 + local.tm_min;
    if (m_settings.quietStartMinutes < m_settings.quietEndMinutes)
        return m_settings.quietStartMinutes <= minute && minute < m_settings.quietEndMinutes;
    // The window crosses midnight.
    return minute >= m_settings.quietStartMinutes || minute < m_settings.quietEndMinutes;
}

bool AppModel::isPaused() const
{
    // Judged at the last tick, not at the clock's present time.
    return m_schedule.paused(m_tick);
}

void AppModel::pause(int minutes)
{
    if (minutes <= 0)
        return;
    const double now = m_clock->now();
    m_schedule.pause(now, now + minutes * 60.0);
    settle(now, std::nullopt);
}

void AppModel::resume()
{
    m_schedule.pauseUntil.reset();
    m_schedule.thaw(m_clock->now());
    // The pause is cleared before this, or refresh could stop at its paused branch.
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
        m_schedule.freezeOpenRests(now, m_schedule.lockFrozenRest);
        persist();
        m_panels->sync(*this);
    } else {
        m_schedule.unlock(now);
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
    // The callbacks may outlive the model; the guarded pointer turns null when it is destroyed.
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
