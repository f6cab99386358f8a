/*
 * Reads the model for one reminder and keeps the results in three groups, so that getters only
 * return stored values. A full recompute builds the texts and then calls recomputeTimed for the
 * rules and the countdown; a tick runs recomputeTimed alone. The user's actions go straight to the
 * model and leave the kept values untouched. Without a model, recomputing and acting both do
 * nothing.
 */
#include "ui/common/KindStatus.h"

#include "engine/ClockFormat.h"
#include "status/DisplayNames.h"
#include "status/StatusTexts.h"
#include "ui/common/RingProgress.h"
#include "ui/common/SkinAccent.h"

namespace {

// The tick is followed apart: it moves only the countdown and the rules.
const std::initializer_list<ModelStatus::ModelSignal> watched = {
    &AppModel::stateChanged,           &AppModel::penaltyEnabledChanged,
    &AppModel::quietEnabledChanged,    &AppModel::quietStartMinutesChanged,
    &AppModel::quietEndMinutesChanged, &AppModel::skinChanged,
};
// Sent by the reminders, not the model. At namespace scope the array behind each list lasts as
// long as the program; a list written in the constructor call would lose its array when the call
// ends.
const std::initializer_list<ModelStatus::ReminderSignal> watchedOnReminders = {
    &Reminder::enabledChanged,     &Reminder::intervalMinutesChanged,
    &Reminder::restSecondsChanged, &Reminder::penaltyLevelChanged,
    &Reminder::snoozeCountChanged, &Reminder::restPromptChanged,
};

} // namespace

KindStatus::KindStatus(QObject* parent)
    : ModelStatus(watched, watchedOnReminders, parent)
{}

KindStatus::KindStatus(AppModel& model, ReminderKind kind, QObject* parent)
    : ModelStatus(watched, watchedOnReminders, parent)
    , m_kind(kind)
{
    // Comes after m_kind is set, so that the first values are those of the requested reminder.
    setModel(&model);
}

KindStatus::Kind KindStatus::viewKind(ReminderKind kind)
{
    return kind == ReminderKind::stand ? Kind::Stand : Kind::Eyes;
}

ReminderKind KindStatus::reminderKind(Kind kind)
{
    return kind == Kind::Stand ? ReminderKind::stand : ReminderKind::eyes;
}

void KindStatus::setKind(ReminderKind kind)
{
    if (kind == m_kind)
        return;
    // The symbol and the view's kind read m_kind directly, so kindChanged covers them. The three
    // kept groups still hold the other reminder's values until they are recomputed.
    m_kind = kind;
    emit kindChanged();
    announce();
}

QString KindStatus::symbol() const
{
    return m_kind == ReminderKind::eyes ? QStringLiteral("eye") : QStringLiteral("figure.walk");
}

void KindStatus::attach(AppModel& model)
{
    track(connect(&model, &AppModel::tickChanged, this, [this] {
        if (live())
            recomputeTimed();
    }));
}

void KindStatus::recompute()
{
    const AppModel* m = model();
    if (!m)
        return;
    const StatusTexts status(*m);
    // The :: on title and accent reaches the free functions, which this class's getters of the
    // same names would hide.
    Texts texts{
        .title = ::title(m_kind, m->language()),
        .scheduleLine = status.scheduleLine(m_kind),
        .restLine = status.restLine(m_kind),
        .instruction = status.instructionLine(m_kind),
        .resetTitle = s(u"重置", u"Reset"),
        .laterFiveTitle = s(u"稍后 5 分钟", u"Later, 5 min"),
        .laterTenTitle = s(u"稍后 10 分钟", u"Later, 10 min"),
        .accent = ::accent(m->skin(), m_kind),
    };
    keep(m_texts, std::move(texts), &KindStatus::textsChanged);
    // The rules and the countdown hold translated words too, so a full recompute has to include
    // them.
    recomputeTimed();
}

void KindStatus::recomputeTimed()
{
    const AppModel* m = model();
    if (!m)
        return;
    const bool resting = m->isResting(m_kind);
    const bool blocked = m->blockedBeforeHalfway(m_kind);
    const bool enabled = m->enabled(m_kind);
    const bool paused = m->isPaused();
    const StatusTexts status(*m);
    Rules rules{
        .enabled = enabled,
        .resting = resting,
        .blocked = blocked,
        .paused = paused,
        // A disabled kind or a pause greys the button out in every state; before halfway it
        // is blocked.
        .startEnabled = enabled && !paused && !blocked,
        .canSnooze = m->canSnooze(m_kind),
        .startTitle = !resting  ? s(u"现在开始", u"Start now")
                      : blocked ? s(u"未过半", u"Not halfway")
                                : s(u"结束", u"End"),
        .finishTitle = blocked ? s(u"未过半", u"Not halfway") : s(u"休息好了", u"Done"),
        .penaltyNote = status.penaltyNote(m_kind).value_or(QString()),
    };
    // Read once, so that the clock text and the ring show the same moment.
    const double remaining = m->restRemaining(m_kind);
    Countdown countdown{
        .primaryLabel = status.primaryLabel(m_kind),
        .phaseLabel = status.phaseLabel(m_kind),
        .clockText = ClockFormat::shortForm(remaining),
        .progress = ringProgress(remaining, m->restDuration(m_kind)),
    };
    // The rules are kept first: while rulesChanged is being handled, the countdown getters may
    // still give the previous figures.
    keep(m_rules, std::move(rules), &KindStatus::rulesChanged);
    keep(m_countdown, std::move(countdown), &KindStatus::countdownChanged);
}

void KindStatus::setEnabled(bool on)
{
    if (model())
        model()->setEnabled(m_kind, on);
}

void KindStatus::startOrEnd()
{
    if (!model())
        return;
    // Asks the model afresh, since the kept resting flag dates from the last recompute.
    if (model()->isResting(m_kind))
        model()->finishRest(m_kind, false);
    else
        model()->beginRest(m_kind, true, true);
}

void KindStatus::reset()
{
    if (model())
        model()->reset(m_kind);
}

void KindStatus::finish()
{
    if (model())
        model()->finishRest(m_kind, false);
}

void KindStatus::later(int minutes)
{
    if (model())
        model()->snooze(m_kind, minutes);
}
