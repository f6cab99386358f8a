#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/SettingsStore.h"
#include "engine/WallpaperKeys.h"

#include <QJsonObject>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const QString snapshotKey = QStringLiteral("kovani.snapshot");
// A countdown or rest this far beyond its longest length was written under a wrong clock.
constexpr double aheadSlack = 5;

QString key(ReminderKind kind, const char* field)
{
    return rawValue(kind) + QLatin1String(field);
}

std::optional<bool> readBool(const QJsonObject& snapshot, const QString& name)
{
    const QJsonValue value = snapshot.value(name);
    return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
}

// An integer, or a real taken to the nearest integer with halves away from zero. A number outside
// the range of a 64-bit integer is unusable.
std::optional<qint64> readInteger(const QJsonObject& snapshot, const QString& name)
{
    const QJsonValue value = snapshot.value(name);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::abs(number) >= 9.2e18)
        return std::nullopt;
    return std::llround(number);
}

int readInt(const QJsonObject& snapshot, const QString& name, int fallback)
{
    const auto number = readInteger(snapshot, name);
    return number ? int(std::clamp<qint64>(*number, INT_MIN, INT_MAX)) : fallback;
}

// Time points and durations, as stored reals or integers.
std::optional<double> readSeconds(const QJsonObject& snapshot, const QString& name)
{
    const QJsonValue value = snapshot.value(name);
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

void writeWhenSet(QJsonObject& snapshot, const QString& name, const std::optional<double>& value)
{
    if (value)
        snapshot.insert(name, *value);
}

double longestRest(ReminderKind kind)
{
    return kind == ReminderKind::eyes ? 300 : 900;
}

// A countdown lasts at most one interval, or the longest postponement the rest window offers.
double longestCountdown(double interval)
{
    constexpr double longestPostponement = 10 * 60;
    return std::max(interval, longestPostponement);
}

} // namespace

void AppModel::persist()
{
    QJsonObject snapshot{
        {QStringLiteral("eyesEnabled"), m_eyesEnabled},
        {QStringLiteral("eyesIntervalMinutes"), m_eyesIntervalMinutes},
        {QStringLiteral("eyesRestSeconds"), m_eyesRestSeconds},
        {QStringLiteral("standEnabled"), m_standEnabled},
        {QStringLiteral("standIntervalMinutes"), m_standIntervalMinutes},
        {QStringLiteral("standRestSeconds"), m_standRestSeconds},
        {QStringLiteral("soundEnabled"), m_soundEnabled},
        {QStringLiteral("quietEnabled"), m_quietEnabled},
        {QStringLiteral("quietStartMinutes"), m_quietStartMinutes},
        {QStringLiteral("quietEndMinutes"), m_quietEndMinutes},
        {QStringLiteral("wallpaperKey"), m_wallpaperKey},
        {QStringLiteral("penaltyEnabled"), m_penaltyEnabled},
    };
    for (ReminderKind kind : allKinds) {
        snapshot.insert(key(kind, "Penalty"), penaltyLevel(kind));
        snapshot.insert(key(kind, "Snoozes"), snoozeCount(kind));
        snapshot.insert(key(kind, "Held"), m_heldRest.contains(kind));
    }
    for (ReminderKind kind : allKinds) {
        if (const auto& index = m_promptIndex.get(kind))
            snapshot.insert(key(kind, "PromptIndex"), *index);
        writeWhenSet(snapshot, key(kind, "NextFire"), m_nextFire.get(kind));
        writeWhenSet(snapshot, key(kind, "RestEnd"), m_restEnds.get(kind));
        writeWhenSet(snapshot, key(kind, "FrozenCountdown"), m_frozenCountdown.get(kind));
        writeWhenSet(snapshot, key(kind, "FrozenRest"), m_frozenRest.get(kind));
        writeWhenSet(snapshot, key(kind, "LockRest"), m_lockFrozenRest.get(kind));
    }
    writeWhenSet(snapshot, QStringLiteral("pauseUntil"), m_pauseUntil);
    if (m_restShortcut)
        snapshot.insert(QStringLiteral("restShortcut"), *m_restShortcut);
    m_store->setValue(snapshotKey, snapshot);
}

void AppModel::load()
{
    const QJsonValue stored = m_store->value(snapshotKey);
    if (stored.isObject())
        loadSnapshot(stored.toObject());
}

// Runs while persistence is suppressed: the setters clamp but start no reaction.
void AppModel::loadSnapshot(const QJsonObject& snapshot)
{
    const auto boolean = [&](const char* name, bool fallback) {
        return readBool(snapshot, QLatin1String(name)).value_or(fallback);
    };
    const auto integer = [&](const char* name, int fallback) {
        return readInt(snapshot, QLatin1String(name), fallback);
    };

    setEyesEnabled(boolean("eyesEnabled", true));
    setEyesIntervalMinutes(integer("eyesIntervalMinutes", 20));
    setEyesRestSeconds(integer("eyesRestSeconds", 20));
    setStandEnabled(boolean("standEnabled", true));
    setStandIntervalMinutes(integer("standIntervalMinutes", 45));
    setStandRestSeconds(integer("standRestSeconds", 120));
    setPenaltyEnabled(boolean("penaltyEnabled", true));
    // A negative level or count would lengthen countdowns and give rests a negative length.
    for (ReminderKind kind : allKinds)
        setPenaltyLevel(kind, std::clamp(readInt(snapshot, key(kind, "Penalty"), 0), 0, 4));
    for (ReminderKind kind : allKinds)
        setSnoozeCount(kind, std::clamp(readInt(snapshot, key(kind, "Snoozes"), 0), 0, 2));
    for (ReminderKind kind : allKinds) {
        if (readBool(snapshot, key(kind, "Held")).value_or(false))
            m_heldRest.insert(kind);
    }
    for (ReminderKind kind : allKinds) {
        const QString name = key(kind, "PromptIndex");
        if (snapshot.contains(name))
            restorePrompt(kind, readInteger(snapshot, name).value_or(0));
    }
    setSoundEnabled(boolean("soundEnabled", true));
    setQuietEnabled(boolean("quietEnabled", false));
    setQuietStartMinutes(integer("quietStartMinutes", 1320));
    setQuietEndMinutes(integer("quietEndMinutes", 480));

    const QJsonValue wallpaper = snapshot.value(QLatin1String("wallpaperKey"));
    const QJsonValue background = snapshot.value(QLatin1String("background"));
    if (wallpaper.isString() && !wallpaper.toString().isEmpty()) {
        setWallpaperKey(m_wallpaperKeys->normalized(wallpaper.toString()));
    } else if (background.isString()) {
        const QString name = background.toString();
        setWallpaperKey(name == QLatin1String("mist") ? m_wallpaperKeys->defaultKey()
                                                      : QStringLiteral("builtin:") + name);
    }

    if (const QJsonValue shortcut = snapshot.value(QLatin1String("restShortcut"));
        shortcut.isString())
        setRestShortcut(shortcut.toString());

    for (ReminderKind kind : allKinds) {
        m_nextFire.assign(kind, readSeconds(snapshot, key(kind, "NextFire")));
        m_restEnds.assign(kind, readSeconds(snapshot, key(kind, "RestEnd")));
    }
    m_pauseUntil = readSeconds(snapshot, QStringLiteral("pauseUntil"));
    for (ReminderKind kind : allKinds) {
        m_frozenCountdown.assign(kind, readSeconds(snapshot, key(kind, "FrozenCountdown")));
        m_frozenRest.assign(kind, readSeconds(snapshot, key(kind, "FrozenRest")));
        m_lockFrozenRest.assign(kind, readSeconds(snapshot, key(kind, "LockRest")));
    }
}

// Repairs the loaded schedule before the engine runs; still with persistence suppressed.
void AppModel::normalize()
{
    setEyesIntervalMinutes(m_eyesIntervalMinutes);
    setEyesRestSeconds(m_eyesRestSeconds);
    setStandIntervalMinutes(m_standIntervalMinutes);
    setStandRestSeconds(m_standRestSeconds);
    setQuietStartMinutes(m_quietStartMinutes);
    setQuietEndMinutes(m_quietEndMinutes);

    const double now = m_clock->now();

    // A switched-off kind has no rest; one stored would cover the screens with no way to end it.
    for (ReminderKind kind : allKinds) {
        if (!enabled(kind))
            clearRest(kind);
    }

    // Frozen times far beyond anything a rest or countdown can last would come back as a rest
    // that cannot be ended, or a countdown that never falls due.
    for (ReminderKind kind : allKinds) {
        const double longest = longestCountdown(interval(kind));
        if (const auto frozen = m_frozenCountdown.get(kind);
            frozen && *frozen > longest + aheadSlack)
            m_frozenCountdown.set(kind, longest);
        for (KindMap<double>* rests : {&m_frozenRest, &m_lockFrozenRest}) {
            if (const auto rest = rests->get(kind); rest && *rest > longestRest(kind) + aheadSlack)
                rests->set(kind, restDuration(kind));
        }
    }

    // Frozen entries with no pause to end them would never resume.
    if (!m_pauseUntil || *m_pauseUntil <= now || *m_pauseUntil - now > 43200) {
        m_pauseUntil.reset();
        applyFrozen(now);
    }

    for (ReminderKind kind : allKinds) {
        const double plain = interval(kind);
        // The screen counts as unlocked at start; a pause still in force keeps the rest frozen.
        if (const auto locked = m_lockFrozenRest.get(kind)) {
            if (m_pauseUntil)
                m_frozenRest.set(kind, *locked);
            else
                m_restEnds.set(kind, now + *locked);
            m_lockFrozenRest.remove(kind);
        }
        cutTooFarAhead(kind, now);
        // A rest that ended while the application was not running counts neither way; the next
        // reminder is timed from its end.
        if (const auto end = m_restEnds.get(kind);
            end && *end <= now && !m_heldRest.contains(kind)) {
            m_restEnds.remove(kind);
            if (!m_nextFire.has(kind))
                m_nextFire.set(kind, *end + plain);
        }
        const bool nothingScheduled = !m_nextFire.has(kind) && !m_restEnds.has(kind) &&
                                      !m_frozenCountdown.has(kind) && !m_frozenRest.has(kind);
        if (enabled(kind) && nothingScheduled)
            m_pauseUntil ? m_frozenCountdown.set(kind, plain) : m_nextFire.set(kind, now + plain);
        keepOneScheduleState(kind);
    }
}

// A rest or countdown further ahead than any can last was set under a clock that has since gone
// back, or a wrong one: the rest starts over at its length, the countdown at the longest it lasts.
bool AppModel::cutTooFarAhead(ReminderKind kind, double now)
{
    bool cut = false;
    if (const auto end = m_restEnds.get(kind); end && *end - now > longestRest(kind) + aheadSlack) {
        m_restEnds.set(kind, now + restDuration(kind));
        cut = true;
    }
    const double longest = longestCountdown(interval(kind));
    if (const auto due = m_nextFire.get(kind); due && *due - now > longest + aheadSlack) {
        m_nextFire.set(kind, now + longest);
        cut = true;
    }
    return cut;
}

// Each kind is in one schedule state; a stored file that names several keeps the first of: open
// rest, rest frozen by the lock, rest frozen by the pause, frozen countdown, countdown.
void AppModel::keepOneScheduleState(ReminderKind kind)
{
    bool taken = false;
    for (KindMap<double>* field :
         {&m_restEnds, &m_lockFrozenRest, &m_frozenRest, &m_frozenCountdown, &m_nextFire}) {
        if (!field->has(kind))
            continue;
        if (taken)
            field->remove(kind);
        taken = true;
    }
}
