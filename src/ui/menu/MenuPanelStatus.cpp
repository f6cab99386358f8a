/*
 * Gathers what the panel shows beside the reminder cards: model state, the day's rest counts, the
 * update entry and the fixed titles. The setters swap a followed source and announce the change,
 * while recompute() builds a whole Header and a whole Texts and hands each to keep() with its own
 * signal, so a tick that changes only the header leaves the texts' bindings alone.
 */
#include "ui/menu/MenuPanelStatus.h"

#include "engine/Clock.h"
#include "status/HistoryTexts.h"
#include "status/HotKeyTexts.h"
#include "status/StatusTexts.h"
#include "ui/menu/NoTrayNote.h"
#include "ui/menu/PanelEntries.h"

#include <QDateTime>
#include <QTimeZone>

MenuPanelStatus::MenuPanelStatus(QObject* parent)
    : ModelStatus({&AppModel::tickChanged, &AppModel::stateChanged, &AppModel::quietEnabledChanged,
                   &AppModel::quietStartMinutesChanged, &AppModel::quietEndMinutesChanged,
                   &AppModel::restShortcutChanged, &AppModel::restShortcutStateChanged},
                  {&Reminder::enabledChanged}, parent)
{}

void MenuPanelStatus::setUpdates(UpdateCenter* updates)
{
    if (!m_updates.follow(updates, &UpdateCenter::stateChanged, this, &MenuPanelStatus::announce))
        return;
    emit updatesChanged();
    announce();
}

void MenuPanelStatus::setHistory(RestHistory* history)
{
    const auto stale = [this] {
        // Marked before announcing, so that a recompute() this leads to already reads the day
        // again.
        m_todayStale = true;
        announce();
    };
    if (!m_history.follow(history, &RestHistory::changed, this, stale))
        return;
    // Counts held from an earlier history can carry today's date, which the date check in
    // recompute() would let pass.
    m_todayStale = true;
    emit historyChanged();
    announce();
}

void MenuPanelStatus::setWithNoTrayNote(bool on)
{
    if (m_withNoTrayNote == on)
        return;
    m_withNoTrayNote = on;
    emit withNoTrayNoteChanged();
    announce();
}

void MenuPanelStatus::recompute()
{
    const AppModel* m = model();
    if (!m)
        return;
    const bool zh = chinese();
    const PanelEntries entries = PanelEntries::in(zh);
    const double now = m->clock().now();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // Reading the day is put off until a rest changed the history or the date moved on: counts
    // read at 23:59 no longer match the date at 00:00, so the next run reads the new day.
    if (m_history &&
        (m_todayStale || m_today.date != QDateTime::fromSecsSinceEpoch(qint64(now), zone).date())) {
        m_today = m_history->day(now, zone);
        m_todayStale = false;
    }
    Header header{.subtitle = StatusTexts(*m).headerSubtitle(),
                  .todayLine = m_history ? HistoryTexts::todayLine(m_today.takenTotal(),
                                                                   m_today.dodgedTotal(), zh)
                                         : QString(),
                  .paused = m->isPaused()};
    // Sources that are not set leave their entry empty. The leading :: reaches the free function,
    // which the property getter of the same name hides here.
    Texts texts{
        .productName = s(u"岚舟", u"Kovani"),
        .pauseTitle = entries.pauseTitle,
        .resumeTitle = entries.resumeTitle,
        .settingsTitle = entries.settingsTitle,
        .hint = hotKeyHint(restChord(), m->restShortcutState(), zh),
        .hintTooltip = s(u"立刻开始休息", u"Start a rest now"),
        .quitTitle = entries.quitTitle,
        .releaseEntry = m_updates ? m_updates->state().releaseEntry(zh) : QString(),
        .noTrayNote = m_withNoTrayNote
                          ? ::noTrayNote(zh, qEnvironmentVariable("XDG_CURRENT_DESKTOP"))
                          : QString(),
        .pauseEntries = entries.pauses,
    };
    keep(m_header, std::move(header), &MenuPanelStatus::headerChanged);
    keep(m_texts, std::move(texts), &MenuPanelStatus::textsChanged);
}

void MenuPanelStatus::openRelease() const
{
    if (m_updates)
        m_updates->openRelease();
}
