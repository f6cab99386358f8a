/*
 * Takes a snapshot of the model as a map, and turns such a map into a line of text. phaseOf
 * decides what each kind is doing, stateOf writes that into the map, and of and settledOf differ
 * only in how they express seconds that are running down. describe works from the map alone, so
 * the keys and phase names it looks for must match those written by stateOf and phaseOf.
 */
#include "app/ControlState.h"

#include "engine/AppModel.h"
#include "engine/ClockFormat.h"

#include <QDateTime>

#include <cmath>

namespace {

struct Phase {
    QString name;
    double secondsLeft = 0;
    // A countdown or an open rest, whose seconds run down as time passes.
    bool running = false;
};

// The first match wins, so the order is the rule: a kind that is off reports nothing else, and a
// rest in frozenRest gives its own seconds left before a general pause would give those of the
// countdown. Frozen phases leave running false, since their seconds stand still.
Phase phaseOf(const AppModel& model, ReminderKind kind)
{
    if (!model.enabled(kind))
        return {QStringLiteral("off")};
    if (model.isResting(kind))
        return {QStringLiteral("resting"), model.restRemaining(kind), true};
    if (const auto frozen = model.lockFrozenRest().get(kind))
        return {QStringLiteral("locked"), *frozen};
    if (const auto frozen = model.frozenRest().get(kind))
        return {QStringLiteral("paused"), *frozen};
    if (model.isPaused())
        return {QStringLiteral("paused"), model.frozenCountdown().valueOr(kind, 0)};
    return {QStringLiteral("countdown"), model.timeUntil(kind), true};
}

// Only notes that apply are added: postponements 2 and penaltyLevel 1 end the line with
// "(postponed 2×, penalty 1)", while zeros and no held rest leave out the brackets too.
QString describeKind(const QString& title, const QVariantMap& kind)
{
    const QString phase = kind.value(QStringLiteral("phase")).toString();
    const QString left =
        ClockFormat::shortForm(kind.value(QStringLiteral("secondsLeft")).toDouble());
    QString line = title + u": ";
    if (phase == u"off")
        line += u"off";
    else if (phase == u"resting")
        line += u"resting, " + left + u" left";
    else if (phase == u"locked")
        line += u"rest held while the screen is locked, " + left + u" left";
    else if (phase == u"paused")
        line += u"paused, " + left + u" left";
    else
        line += u"rest in " + left;
    QStringList notes;
    if (kind.value(QStringLiteral("held")).toBool())
        notes << QStringLiteral("held");
    if (const int count = kind.value(QStringLiteral("postponements")).toInt())
        notes << QStringLiteral("postponed %1×").arg(count);
    if (const int level = kind.value(QStringLiteral("penaltyLevel")).toInt())
        notes << QStringLiteral("penalty %1").arg(level);
    if (!notes.isEmpty())
        line += u" (" + notes.join(u", ") + u')';
    return line;
}

// Running counts as whole seconds left, or, settled, as the tenth of a second at which they end.
QVariantMap stateOf(const AppModel& model, bool settled)
{
    QVariantMap state;
    for (ReminderKind kind : allKinds) {
        const Phase phase = phaseOf(model, kind);
        // With the tick at 1000 and 299.4 seconds left, the plain form is 300 and the settled form
        // 12994. One second later they are 299 and still 12994, which is how a countdown going on
        // compares as unchanged. A phase that is not running uses the plain form in both.
        state.insert(
            rawValue(kind),
            QVariantMap{
                {QStringLiteral("enabled"), model.enabled(kind)},
                {QStringLiteral("phase"), phase.name},
                // Whole seconds, rounded up as the countdowns show them, so the state
                // changes once a second and not on every wake-up.
                {QStringLiteral("secondsLeft"),
                 settled && phase.running ? qRound64((model.tick() + phase.secondsLeft) * 10)
                                          : qint64(std::ceil(phase.secondsLeft))},
                {QStringLiteral("held"), model.heldRest().contains(kind)},
                {QStringLiteral("postponements"), model.snoozeCount(kind)},
                {QStringLiteral("penaltyLevel"), model.penaltyLevel(kind)},
            });
    }
    state.insert(QStringLiteral("paused"), model.isPaused());
    // The key exists only during a pause, and pauseUntil is dereferenced only then, so it must
    // hold a value whenever isPaused is true.
    if (model.isPaused())
        state.insert(QStringLiteral("pausedUntil"), qint64(std::ceil(*model.pauseUntil())));
    return state;
}

} // namespace

namespace ControlState {

QVariantMap of(const AppModel& model)
{
    return stateOf(model, false);
}

QVariantMap settledOf(const AppModel& model)
{
    return stateOf(model, true);
}

QString describe(const QVariantMap& state)
{
    QStringList parts{
        describeKind(QStringLiteral("Eyes"), state.value(QStringLiteral("eyes")).toMap()),
        describeKind(QStringLiteral("Stand"), state.value(QStringLiteral("stand")).toMap())};
    if (state.value(QStringLiteral("paused")).toBool()) {
        const QDateTime until =
            QDateTime::fromSecsSinceEpoch(state.value(QStringLiteral("pausedUntil")).toLongLong());
        parts << u"paused until " + until.toString(QStringLiteral("HH:mm"));
    }
    return parts.join(u" · ");
}

} // namespace ControlState
