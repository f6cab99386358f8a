/*
 * Translates a Snapshot to and from one flat JSON object. encode writes the fields, leaving out
 * optional ones that are unset, and decode reads them back through small typed readers. A reader
 * treats a missing key and a value of the wrong type alike, so one bad entry costs only that
 * setting and decode never fails as a whole. The names of settings come from SettingFacts and the
 * per-kind times from a single table, which keeps both directions on the same keys.
 */
#include "engine/SnapshotCodec.h"

#include <QJsonArray>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

// The kind stand with "Held" gives "standHeld". Stored data depends on these joined names, so
// neither part can change without losing what was saved.
QString key(ReminderKind kind, const char* field)
{
    return rawValue(kind) + QLatin1String(field);
}

// Only a JSON true or false counts; a 1 or the text "true" reads as nothing, and the caller's
// fallback applies.
std::optional<bool> readBool(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = object.value(name);
    return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
}

bool readSwitch(const QJsonObject& object, const SwitchSetting& setting)
{
    return readBool(object, QLatin1String(setting.key)).value_or(setting.fallback);
}

// An integer, or a real taken to the nearest integer with halves away from zero. A number outside
// the range of a 64-bit integer is unusable.
std::optional<qint64> readInteger(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = object.value(name);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // A 64-bit integer ends near 9.22e18 and llround has no defined result beyond it, so the cut
    // lies slightly below.
    if (!std::isfinite(number) || std::abs(number) >= 9.2e18)
        return std::nullopt;
    return std::llround(number);
}

std::optional<int> readInt(const QJsonObject& object, const QString& name)
{
    const auto number = readInteger(object, name);
    // Clamped before the cast, so 3000000000 becomes 2147483647 and does not wrap to a negative
    // number.
    return number ? std::optional(int(std::clamp<qint64>(*number, INT_MIN, INT_MAX)))
                  : std::nullopt;
}

// The fallback stands in for an absent or unusable number only. A stored interval of 500 comes
// back as 500 although the setting's maximum is lower.
int readRanged(const QJsonObject& object, const RangedSetting& setting)
{
    return readInt(object, QLatin1String(setting.key)).value_or(setting.fallback);
}

// Time points and durations, as stored reals or integers.
std::optional<double> readSeconds(const QJsonObject& object, const QString& name)
{
    const QJsonValue value = object.value(name);
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

// An empty value leaves the key out, and readSeconds gives an empty value again for a missing key,
// so unset times survive the round trip.
void writeWhenSet(QJsonObject& object, const QString& name, const std::optional<double>& value)
{
    if (value)
        object.insert(name, *value);
}

// The per-kind times, each under the kind's raw value followed by its suffix.
struct TimeField {
    // A pointer to member lets one loop reach the same map in whichever ScheduleState is being
    // written or filled.
    KindMap<double> ScheduleState::*field;
    const char* suffix;
};

// Both encode and decode walk this table, so a new time for each kind needs just one row. Changing
// a suffix makes times stored under the old one unreadable.
constexpr auto timeFields = std::to_array<TimeField>({
    {&ScheduleState::nextFire, "NextFire"},
    {&ScheduleState::restEnds, "RestEnd"},
    {&ScheduleState::frozenCountdown, "FrozenCountdown"},
    {&ScheduleState::frozenRest, "FrozenRest"},
    {&ScheduleState::lockFrozenRest, "LockRest"},
});

const QString pauseKey = QStringLiteral("pauseUntil");
const QString shortcutKey = QStringLiteral("restShortcut");
const QString chosenKey = QStringLiteral("chosenBackgrounds");
// More than the picker keeps, so a later build may keep more; a longer list is cut here.
constexpr qsizetype mostChosen = 16;

QStringList readStrings(const QJsonObject& object, const QString& name)
{
    QStringList strings;
    // A missing key or a value that is not an array gives an empty array, and so an empty list.
    const QJsonArray values = object.value(name).toArray();
    for (const auto& value : values) {
        // Checked against the strings kept so far, so entries of other types are skipped without
        // using up a place.
        if (strings.size() == mostChosen)
            break;
        if (value.isString())
            strings << value.toString();
    }
    return strings;
}

} // namespace

namespace SnapshotCodec {

QJsonObject encode(const Snapshot& snapshot)
{
    QJsonObject object{
        {QLatin1String(SettingFacts::sound.key), snapshot.settings.soundEnabled},
        {QLatin1String(SettingFacts::quiet.key), snapshot.settings.quietEnabled},
        {QLatin1String(SettingFacts::quietStartMinutes.key), snapshot.settings.quietStartMinutes},
        {QLatin1String(SettingFacts::quietEndMinutes.key), snapshot.settings.quietEndMinutes},
        {QStringLiteral("wallpaperKey"), snapshot.settings.wallpaperKey},
        {QLatin1String(SettingFacts::penalty.key), snapshot.settings.penaltyEnabled},
        {QLatin1String(SettingFacts::awayCountsAsRest.key), snapshot.settings.awayCountsAsRest},
    };
    // Settings and names are paired by position, so the two arrays must keep the same length and
    // order.
    for (std::size_t i = 0; i < snapshot.settings.waitDuring.size(); ++i)
        object.insert(QLatin1String(SettingFacts::waitDuring[i].key),
                      snapshot.settings.waitDuring[i]);
    for (ReminderKind kind : allKinds) {
        const ReminderFacts& facts = SettingFacts::of(kind);
        const ReminderSettings& reminder = snapshot.reminders[kindIndex(kind)];
        object.insert(QLatin1String(facts.enabled.key), reminder.enabled);
        object.insert(QLatin1String(facts.intervalMinutes.key), reminder.intervalMinutes);
        object.insert(QLatin1String(facts.restSeconds.key), reminder.restSeconds);
        // A count that was never set is written as 0 and therefore comes back as a stored 0, not
        // as unset.
        object.insert(key(kind, "Penalty"), snapshot.penaltyLevel.valueOr(kind, 0));
        object.insert(key(kind, "Snoozes"), snapshot.snoozeCount.valueOr(kind, 0));
        object.insert(key(kind, "Held"), snapshot.schedule.heldRest.contains(kind));
        if (const auto& index = snapshot.promptIndex.get(kind))
            object.insert(key(kind, "PromptIndex"), *index);
        for (const TimeField& time : timeFields)
            writeWhenSet(object, key(kind, time.suffix), (snapshot.schedule.*time.field).get(kind));
    }
    writeWhenSet(object, pauseKey, snapshot.schedule.pauseUntil);
    // Written only when set, so that decode can tell a shortcut never chosen from a stored one,
    // whatever its text.
    if (snapshot.settings.restShortcut)
        object.insert(shortcutKey, *snapshot.settings.restShortcut);
    // An empty list and a missing key read back the same, so the key is left out.
    if (!snapshot.settings.chosenBackgrounds.isEmpty())
        object.insert(chosenKey, QJsonArray::fromStringList(snapshot.settings.chosenBackgrounds));
    return object;
}

Snapshot decode(const QJsonObject& object)
{
    // Starts from the struct's own defaults, which remain for whatever the object does not supply,
    // such as the wallpaper key.
    Snapshot snapshot;
    for (ReminderKind kind : allKinds) {
        const ReminderFacts& facts = SettingFacts::of(kind);
        snapshot.reminders[kindIndex(kind)] = {
            readSwitch(object, facts.enabled),
            readRanged(object, facts.intervalMinutes),
            readRanged(object, facts.restSeconds),
        };
        snapshot.penaltyLevel.assign(kind, readInt(object, key(kind, "Penalty")));
        snapshot.snoozeCount.assign(kind, readInt(object, key(kind, "Snoozes")));
        if (readBool(object, key(kind, "Held")).value_or(false))
            snapshot.schedule.heldRest.insert(kind);
        // A missing index stays unset, while one that is present but unusable becomes 0.
        if (const QString name = key(kind, "PromptIndex"); object.contains(name))
            snapshot.promptIndex.set(kind, readInteger(object, name).value_or(0));
        // Each time is read on its own, so a kind can come out with several states at once.
        // ScheduleState::keepOneState reduces them to one; it is not called here.
        for (const TimeField& time : timeFields)
            (snapshot.schedule.*time.field)
                .assign(kind, readSeconds(object, key(kind, time.suffix)));
    }
    snapshot.settings.soundEnabled = readSwitch(object, SettingFacts::sound);
    snapshot.settings.quietEnabled = readSwitch(object, SettingFacts::quiet);
    snapshot.settings.quietStartMinutes = readRanged(object, SettingFacts::quietStartMinutes);
    snapshot.settings.quietEndMinutes = readRanged(object, SettingFacts::quietEndMinutes);
    snapshot.settings.penaltyEnabled = readSwitch(object, SettingFacts::penalty);
    snapshot.settings.awayCountsAsRest = readSwitch(object, SettingFacts::awayCountsAsRest);
    for (std::size_t i = 0; i < snapshot.settings.waitDuring.size(); ++i)
        snapshot.settings.waitDuring[i] = readSwitch(object, SettingFacts::waitDuring[i]);

    const QJsonValue wallpaper = object.value(QLatin1String("wallpaperKey"));
    const QJsonValue background = object.value(QLatin1String("background"));
    // The older "background" entry is looked at only when no usable wallpaper key is stored.
    // encode does not write it, so it is absent from the next object encoded.
    if (wallpaper.isString() && !wallpaper.toString().isEmpty())
        snapshot.settings.wallpaperKey = wallpaper.toString();
    else if (background.isString())
        snapshot.legacyBackground = background.toString();
    if (const QJsonValue shortcut = object.value(shortcutKey); shortcut.isString())
        snapshot.settings.restShortcut = shortcut.toString();
    snapshot.settings.chosenBackgrounds = readStrings(object, chosenKey);
    snapshot.schedule.pauseUntil = readSeconds(object, pauseKey);
    return snapshot;
}

} // namespace SnapshotCodec
