/*
 * Finds which kinds are resting, picks the one whose time is shown, and puts that time into words.
 * The list from activeKinds is passed on to clockKind, so both work from one reading of the model.
 * Nothing is stored here.
 */
#include "ui/overlay/OverlayLogic.h"

#include "engine/AppModel.h"
#include "engine/ClockFormat.h"

#include <algorithm>

QList<ReminderKind> OverlayLogic::activeKinds(const AppModel& model)
{
    QList<ReminderKind> active;
    for (ReminderKind kind : allKinds) {
        if (model.isResting(kind))
            active << kind;
    }
    return active;
}

ReminderKind OverlayLogic::clockKind(const AppModel& model, const QList<ReminderKind>& active)
{
    if (active.isEmpty())
        return ReminderKind::eyes;
    const auto left = [&model](ReminderKind kind) {
        const auto& end = model.restEnds().get(kind);
        // A kind with no end, or one already past its end, counts as 0 left.
        return end ? std::max(*end - model.tick(), 0.0) : 0.0;
    };
    ReminderKind chosen = active.first();
    for (ReminderKind kind : active.mid(1)) {
        // Strictly greater, so with 20 s left on both the earlier kind stays chosen.
        if (left(kind) > left(chosen))
            chosen = kind;
    }
    return chosen;
}

QString OverlayLogic::clockLabel(double seconds, const QStringList& titles, bool chinese)
{
    // Negative and NaN values give 0, and the cap keeps even an infinite value within the range of
    // qint64.
    const qint64 whole = seconds > 0 ? qint64(std::min(seconds, 1e12)) : 0;
    const QString words = ClockFormat::words(whole, chinese);
    if (chinese)
        return titles.join(QStringLiteral("、")) + QStringLiteral("还剩 ") + words;
    return words + QStringLiteral(" left for ") + titles.join(QStringLiteral(", "));
}
