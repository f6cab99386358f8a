/*
 * Presents one reminder, picked by m_kind, as texts, ranges, an accent colour and a preview
 * action. Texts and limits are looked up on each read, so changing the kind needs just one changed
 * signal. The pause state is the exception: attach copies it into m_paused and follows it, and
 * previewEnabled relies on that copy.
 */
#include "ui/settings/ReminderSectionStatus.h"

#include "engine/SettingFacts.h"
#include "status/DisplayNames.h"
#include "ui/common/SkinAccent.h"

// The skin decides the accent, and a reminder's switch decides whether the preview is available.
ReminderSectionStatus::ReminderSectionStatus(QObject* parent)
    : ModelStatus({&AppModel::skinChanged}, {&Reminder::enabledChanged}, parent)
{}

void ReminderSectionStatus::setViewKind(KindStatus::Kind kind)
{
    const ReminderKind chosen = KindStatus::reminderKind(kind);
    if (chosen == m_kind)
        return;
    m_kind = chosen;
    emit changed();
}

// A pause starts and ends with the clock; only its edges change the preview button.
void ReminderSectionStatus::attach(AppModel& model)
{
    // Taking the current state first means the first tick is compared with the real pause state,
    // not with a leftover value.
    m_paused = model.isPaused();
    const auto follow = [this] {
        const bool paused = this->model() && this->model()->isPaused();
        // The exchange stores the new state and returns the old one, so ticks between two edges
        // emit nothing.
        if (std::exchange(m_paused, paused) != paused)
            emit changed();
    };
    track(connect(&model, &AppModel::tickChanged, this, follow));
    track(connect(&model, &AppModel::stateChanged, this, follow));
}

QString ReminderSectionStatus::header() const
{
    return model() ? title(m_kind, model()->language()) : QString();
}

QString ReminderSectionStatus::footer() const
{
    // The footer quotes the fallback values, so it does not follow the user's own settings.
    const ReminderFacts& facts = SettingFacts::of(m_kind);
    const int minutes = facts.intervalMinutes.fallback;
    const int seconds = facts.restSeconds.fallback;
    if (eyes())
        return s(u"看向约 6 米外。默认 %1 分钟一次，放松 %2 秒。",
                 u"Look about 6 meters away. Every %1 minutes, rest for %2 seconds.")
            .arg(minutes)
            .arg(seconds);
    // The rest is held in seconds but told in whole minutes: 120 gives 2, while 90 would give 1.
    return s(u"离开椅子走动。默认 %1 分钟一次，活动 %2 分钟。",
             u"Leave the chair and walk. Every %1 minutes, move for %2 minutes.")
        .arg(minutes)
        .arg(seconds / 60);
}

QString ReminderSectionStatus::switchTitle() const
{
    return eyes() ? s(u"开启眼睛休息", u"Eye rest") : s(u"开启站立活动", u"Stand and move");
}

QColor ReminderSectionStatus::accent() const
{
    // The leading :: is needed because the member of the same name hides the free function.
    return model() ? ::accent(model()->skin(), m_kind) : QColor();
}

Reminder* ReminderSectionStatus::reminder() const
{
    return model() ? &model()->reminder(m_kind) : nullptr;
}

QString ReminderSectionStatus::intervalTitle() const
{
    return s(u"间隔", u"Interval");
}

QString ReminderSectionStatus::intervalUnit() const
{
    return s(u"分钟", u"min");
}

int ReminderSectionStatus::intervalMinimum() const
{
    return SettingFacts::of(m_kind).intervalMinutes.minimum;
}

int ReminderSectionStatus::intervalMaximum() const
{
    return SettingFacts::of(m_kind).intervalMinutes.maximum;
}

QString ReminderSectionStatus::restTitle() const
{
    return eyes() ? s(u"放松", u"Rest") : s(u"活动", u"Move");
}

QString ReminderSectionStatus::restUnit() const
{
    return s(u"秒", u"sec");
}

int ReminderSectionStatus::restMinimum() const
{
    return SettingFacts::of(m_kind).restSeconds.minimum;
}

int ReminderSectionStatus::restMaximum() const
{
    return SettingFacts::of(m_kind).restSeconds.maximum;
}

QString ReminderSectionStatus::previewTitle() const
{
    return s(u"现在预览", u"Preview now");
}

bool ReminderSectionStatus::previewEnabled() const
{
    return model() && model()->enabled(m_kind) && !m_paused;
}

void ReminderSectionStatus::preview()
{
    // The condition is checked again here, so a call that arrives while paused or switched off
    // starts no rest.
    if (model() && previewEnabled())
        model()->beginRest(m_kind, true, false);
}
