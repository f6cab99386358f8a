#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/PenaltyRules.h"
#include "engine/SettingsStore.h"
#include "engine/SnapshotCodec.h"
#include "engine/WallpaperKeys.h"

#include <algorithm>

namespace {

const QString snapshotKey = QStringLiteral("kovani.snapshot");
// A countdown or rest this far beyond its longest length was written under a wrong clock.
constexpr double aheadSlack = 5;

double longestRest(ReminderKind kind)
{
    return SettingFacts::of(kind).restSeconds.maximum;
}

// A countdown lasts at most one interval, or the longest postponement the rest window offers.
double longestCountdown(double interval)
{
    constexpr double longestPostponement = 10 * 60;
    return std::max(interval, longestPostponement);
}

} // namespace

Snapshot AppModel::snapshot() const
{
    Snapshot snapshot;
    for (ReminderKind kind : allKinds) {
        snapshot.reminders[kindIndex(kind)] = reminder(kind).settings();
        snapshot.penaltyLevel.set(kind, penaltyLevel(kind));
        snapshot.snoozeCount.set(kind, snoozeCount(kind));
        snapshot.promptIndex.assign(kind, m_promptIndex.get(kind));
    }
    snapshot.settings = m_settings;
    snapshot.schedule = m_schedule;
    return snapshot;
}

void AppModel::persist()
{
    m_store->setValue(snapshotKey, SnapshotCodec::encode(snapshot()));
}

void AppModel::load()
{
    const QJsonValue stored = m_store->value(snapshotKey);
    if (stored.isObject())
        take(SnapshotCodec::decode(stored.toObject()));
}

// Runs while persistence is suppressed: the setters clamp but start no reaction.
void AppModel::take(const Snapshot& snapshot)
{
    for (ReminderKind kind : allKinds) {
        const ReminderSettings& reminder = snapshot.reminders[kindIndex(kind)];
        setEnabled(kind, reminder.enabled);
        setIntervalMinutes(kind, reminder.intervalMinutes);
        setRestSeconds(kind, reminder.restSeconds);
    }
    setPenaltyEnabled(snapshot.settings.penaltyEnabled);
    // A negative level or count would lengthen countdowns and give rests a negative length.
    for (ReminderKind kind : allKinds) {
        setPenaltyLevel(kind, std::clamp(snapshot.penaltyLevel.valueOr(kind, 0), 0,
                                         PenaltyRules::highestLevel));
        setSnoozeCount(kind, std::clamp(snapshot.snoozeCount.valueOr(kind, 0), 0,
                                        PenaltyRules::postponementsAllowed));
        if (const auto& index = snapshot.promptIndex.get(kind))
            restorePrompt(kind, *index);
    }
    setSoundEnabled(snapshot.settings.soundEnabled);
    setAwayCountsAsRest(snapshot.settings.awayCountsAsRest);
    for (WaitReason reason : allWaitReasons)
        setWaitsDuring(reason, snapshot.settings.waitDuring[waitIndex(reason)]);
    setQuietEnabled(snapshot.settings.quietEnabled);
    setQuietStartMinutes(snapshot.settings.quietStartMinutes);
    setQuietEndMinutes(snapshot.settings.quietEndMinutes);

    if (!snapshot.settings.wallpaperKey.isEmpty()) {
        setWallpaperKey(m_wallpaperKeys->normalized(snapshot.settings.wallpaperKey));
    } else if (const auto& name = snapshot.legacyBackground) {
        setWallpaperKey(*name == QLatin1String("mist") ? m_wallpaperKeys->defaultKey()
                                                       : QStringLiteral("builtin:") + *name);
    }
    setChosenBackgrounds(m_wallpaperKeys->normalizedChoices(snapshot.settings.chosenBackgrounds));
    if (snapshot.settings.restShortcut)
        setRestShortcut(*snapshot.settings.restShortcut);
    m_schedule = snapshot.schedule;
}

// Repairs the loaded schedule before the engine runs; still with persistence suppressed.
void AppModel::normalize()
{
    for (ReminderKind kind : allKinds) {
        setIntervalMinutes(kind, intervalMinutes(kind));
        setRestSeconds(kind, restSeconds(kind));
    }
    setQuietStartMinutes(m_settings.quietStartMinutes);
    setQuietEndMinutes(m_settings.quietEndMinutes);

    const double now = m_clock->now();

    // A switched-off kind has no rest; one stored would cover the screens with no way to end it.
    for (ReminderKind kind : allKinds) {
        if (!enabled(kind))
            closeRest(kind, RestEnding::cancelled);
    }

    // Frozen times far beyond anything a rest or countdown can last would come back as a rest
    // that cannot be ended, or a countdown that never falls due.
    for (ReminderKind kind : allKinds) {
        const double longest = longestCountdown(interval(kind));
        if (const auto frozen = m_schedule.frozenCountdown.get(kind);
            frozen && *frozen > longest + aheadSlack)
            m_schedule.frozenCountdown.set(kind, longest);
        for (KindMap<double>* rests : {&m_schedule.frozenRest, &m_schedule.lockFrozenRest}) {
            if (const auto rest = rests->get(kind); rest && *rest > longestRest(kind) + aheadSlack)
                rests->set(kind, restDuration(kind));
        }
    }

    // Frozen entries with no pause to end them would never resume.
    if (!m_schedule.pauseUntil || *m_schedule.pauseUntil <= now ||
        *m_schedule.pauseUntil - now > 43200) {
        m_schedule.pauseUntil.reset();
        m_schedule.thaw(now);
    }

    for (ReminderKind kind : allKinds) {
        const double plain = interval(kind);
        // The screen counts as unlocked at start; a pause still in force keeps the rest frozen.
        if (const auto locked = m_schedule.lockFrozenRest.get(kind)) {
            if (m_schedule.pauseUntil)
                m_schedule.frozenRest.set(kind, *locked);
            else
                m_schedule.restEnds.set(kind, now + *locked);
            m_schedule.lockFrozenRest.remove(kind);
        }
        cutTooFarAhead(kind, now);
        // A rest that ended while the application was not running counts neither way; the next
        // reminder is timed from its end.
        if (const auto end = m_schedule.restEnds.get(kind);
            end && *end <= now && !m_schedule.heldRest.contains(kind)) {
            m_schedule.restEnds.remove(kind);
            if (!m_schedule.nextFire.has(kind))
                m_schedule.nextFire.set(kind, *end + plain);
        }
        const bool nothingScheduled =
            !m_schedule.nextFire.has(kind) && !m_schedule.restEnds.has(kind) &&
            !m_schedule.frozenCountdown.has(kind) && !m_schedule.frozenRest.has(kind);
        if (enabled(kind) && nothingScheduled)
            m_schedule.pauseUntil ? m_schedule.frozenCountdown.set(kind, plain)
                                  : m_schedule.nextFire.set(kind, now + plain);
        m_schedule.keepOneState(kind);
    }
}

// A rest or countdown further ahead than any can last was set under a clock that has since gone
// back, or a wrong one: the rest starts over at its length, the countdown at the longest it lasts.
bool AppModel::cutTooFarAhead(ReminderKind kind, double now)
{
    bool cut = false;
    if (const auto end = m_schedule.restEnds.get(kind);
        end && *end - now > longestRest(kind) + aheadSlack) {
        m_schedule.restEnds.set(kind, now + restDuration(kind));
        cut = true;
    }
    const double longest = longestCountdown(interval(kind));
    if (const auto due = m_schedule.nextFire.get(kind); due && *due - now > longest + aheadSlack) {
        m_schedule.nextFire.set(kind, now + longest);
        cut = true;
    }
    return cut;
}
