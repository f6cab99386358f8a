/*
 * Turns the recorded rests of a week into the texts, day figures and rows of the history page.
 * recompute() fills the stored figures in one pass and then emits changed, while titles, accents
 * and notes are worked out when read. The date of the last pass is kept in m_computedFor, and each
 * tick of the model is compared with it, so that the figures move on at midnight. Clearing and
 * exporting go straight to the history, and the outcome of an export has a note and signal of its
 * own.
 */
#include "ui/settings/HistoryPageStatus.h"

#include "engine/Clock.h"
#include "engine/ClockFormat.h"
#include "history/RestHistory.h"
#include "status/DisplayNames.h"
#include "status/HistoryTexts.h"
#include "ui/common/KindStatus.h"
#include "ui/common/SkinAccent.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

HistoryPageStatus::HistoryPageStatus(QObject* parent)
    : ModelStatus({&AppModel::skinChanged}, parent)
{}

void HistoryPageStatus::setHistory(RestHistory* history)
{
    // When follow() returns false, neither signal goes out.
    if (!m_history.follow(history, &RestHistory::changed, this, &HistoryPageStatus::announce))
        return;
    emit historyChanged();
    announce();
}

// The figures change with the date, not with each second.
void HistoryPageStatus::attach(AppModel& model)
{
    track(connect(&model, &AppModel::tickChanged, this, [this] {
        if (today() != m_computedFor)
            announce();
    }));
}

QDate HistoryPageStatus::today() const
{
    if (!model())
        return {};
    // The date comes from the model's clock, the one recompute() also reads, and is in local time.
    // Fractions of a second are cut off.
    return QDateTime::fromSecsSinceEpoch(qint64(model()->clock().now())).date();
}

void HistoryPageStatus::recompute()
{
    const AppModel* m = model();
    // Without a model the earlier figures stay and changed is not emitted.
    if (!m)
        return;
    const bool zh = chinese();
    const double now = m->clock().now();
    m_computedFor = today();
    // Without a history, a default HistoryWeek goes through the same steps below.
    const HistoryWeek week =
        m_history ? m_history->week(now, QTimeZone::systemTimeZone()) : HistoryWeek{};

    m_days.clear();
    // The largest day total, but at least 1, so it can serve as a divisor: totals of 0, 3 and 8
    // give 8, and a week without rests gives 1.
    m_dayScale = 1;
    for (int i = 0; i < 7; ++i) {
        // In taken and dodged, index 0 is eyes and 1 is stand. Days count from 0 here but
        // weekday() is given 1 to 7.
        const HistoryDay& day = week.days[i];
        const int total = day.takenTotal() + day.dodgedTotal();
        m_dayScale = std::max(m_dayScale, total);
        m_days.append({
            .label = HistoryTexts::weekday(i + 1, zh),
            .today = i == week.todayIndex,
            .eyesTaken = day.taken[0],
            .eyesDodged = day.dodged[0],
            .standTaken = day.taken[1],
            .standDodged = day.dodged[1],
            .total = total,
        });
    }
    m_weekTotals = HistoryTexts::weekTotals(week.taken, week.dodged, zh);
    m_lastWeek = HistoryTexts::lastWeek(week.takenLastWeek, week.dodgedLastWeek, zh);
    m_comparison = HistoryTexts::comparison(week.taken, week.takenLastWeek, zh);
    m_streak = HistoryTexts::streak(week.streak, zh);
    // Rounded to the nearest whole second: 89.6 becomes 90.
    const QString spent = ClockFormat::words(std::llround(week.restSecondsToday), zh);
    m_restTime = zh ? QStringLiteral("今天休息了 %1").arg(spent)
                    : QStringLiteral("Rested today: %1").arg(spent);

    // Walked from the back, so the last record of today becomes the first row.
    m_todayRests.clear();
    // NOLINTNEXTLINE(modernize-loop-convert): clang 14 cannot parse std::views::reverse here.
    for (auto record = week.today.rbegin(); record != week.today.rend(); ++record) {
        m_todayRests.append({
            .time = QDateTime::fromSecsSinceEpoch(qint64(record->opened))
                        .toString(QStringLiteral("HH:mm")),
            .kind = KindStatus::viewKind(record->kind),
            .title = title(record->kind, m->language()),
            .ending = HistoryTexts::ending(record->ending, record->postponedMinutes, zh),
            .length = ClockFormat::shortForm(record->lasted),
            .taken = countsAsTaken(record->ending),
            .dodged = countsAsDodged(record->ending),
        });
    }
    // Emitted last, so that whoever reads on this signal finds figures from one and the same pass.
    emit changed();
}

bool HistoryPageStatus::available() const
{
    // False both without a history and with one that reports itself unavailable.
    return m_history && m_history->available();
}

QString HistoryPageStatus::unavailableNote() const
{
    return available() ? QString()
                       : s(u"记录文件无法打开，本次运行不记录休息。",
                           u"The history file cannot be opened; rests are not recorded this run.");
}

QString HistoryPageStatus::emptyNote() const
{
    return m_todayRests.isEmpty() ? s(u"今天还没有休息。", u"No rests yet today.") : QString();
}

QString HistoryPageStatus::eyesTitle() const
{
    return model() ? title(ReminderKind::eyes, model()->language()) : QString();
}

QString HistoryPageStatus::standTitle() const
{
    return model() ? title(ReminderKind::stand, model()->language()) : QString();
}

QColor HistoryPageStatus::eyesAccent() const
{
    return model() ? accent(model()->skin(), ReminderKind::eyes) : QColor();
}

QColor HistoryPageStatus::standAccent() const
{
    return model() ? accent(model()->skin(), ReminderKind::stand) : QColor();
}

QString HistoryPageStatus::privacyNote() const
{
    return s(u"记录只保存在这台电脑上，不会发送到任何地方。",
             u"The history stays on this computer and is never sent anywhere.");
}

QString HistoryPageStatus::clearQuestion() const
{
    return s(u"清除所有休息记录？此操作无法撤销。",
             u"Clear every recorded rest? This cannot be undone.");
}

QUrl HistoryPageStatus::exportFile()
{
    // Only suggests a place and writes nothing. The documents folder may be unset or not exist on
    // disk, and then the home folder is used.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder + QStringLiteral("/kovani-history.csv"));
}

void HistoryPageStatus::clear()
{
    // The stored figures are not touched here; announce() is tied to the history's own changed
    // signal in setHistory().
    if (m_history)
        m_history->clear();
}

void HistoryPageStatus::exportTo(const QUrl& file)
{
    // A URL that is not a local file gives an empty path, which counts as not saved without
    // exportCsv() being called.
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    const bool saved = m_history && !path.isEmpty() && m_history->exportCsv(path);
    const QString note = saved ? (chinese() ? QStringLiteral("已导出到 %1").arg(path)
                                            : QStringLiteral("Exported to %1").arg(path))
                               : s(u"无法写入该文件。", u"The file could not be written.");
    // Exporting twice to the same file with the same outcome gives the same note, so the second
    // time no signal is emitted.
    if (note == m_exportNote)
        return;
    m_exportNote = note;
    emit exportNoteChanged();
}
