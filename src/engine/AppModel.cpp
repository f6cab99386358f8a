/*
 * Holds the reminder settings and keeps schedule, store and rest panels in step with them. A
 * setter takes the value and emits its signal; then, unless m_suppressPersist is set, it persists,
 * and reminder settings also adjust the schedule, emit stateChanged and plan the ticks. The
 * constructor and apply() use that flag to turn many writes into one reaction at the end. Theme,
 * skin and language go their own way and do not look at the flag.
 */
#include "engine/AppModel.h"

#include "engine/AerialPrefetch.h"
#include "engine/Clock.h"
#include "engine/LoginItem.h"
#include "engine/NotificationTexts.h"
#include "engine/Notifier.h"
#include "engine/PreferredLanguages.h"
#include "engine/RestLog.h"
#include "engine/RestPanels.h"
#include "engine/RestSound.h"
#include "engine/SystemEvents.h"
#include "engine/WallpaperKeys.h"

#include <algorithm>

namespace {

struct NoPreferredLanguages final : PreferredLanguages {
    QStringList preferred() const override { return {}; }
};

// One fallback per type, shared by all models and kept until the process ends, so the members hold
// a usable pointer and own nothing. T must be default-constructible, and its own behaviour has to
// suit an absent service, as with AerialPrefetch, whose prefetch does nothing.
template <typename T>
T* orDefault(T* given)
{
    static T fallback{};
    return given ? given : &fallback;
}

PreferredLanguages* orNoLanguages(PreferredLanguages* given)
{
    static NoPreferredLanguages none;
    return given ? given : &none;
}

} // namespace

// The clock and the store have no fallback and must be given: the initialisers already read
// through both.
AppModel::AppModel(EngineServices services, QObject* parent)
    : QObject(parent)
    , m_clock(services.clock)
    , m_store(services.store)
    , m_languages(orNoLanguages(services.languages))
    , m_notifier(orDefault(services.notifier))
    , m_sound(orDefault(services.sound))
    , m_panels(orDefault(services.panels))
    , m_aerials(orDefault(services.aerials))
    , m_wallpaperKeys(orDefault(services.wallpaperKeys))
    , m_systemEvents(orDefault(services.systemEvents))
    , m_loginItem(orDefault(services.loginItem))
    , m_notificationTexts(orDefault(services.notificationTexts))
    , m_restLog(orDefault(services.restLog))
    , m_idleWatch(services.idleWatch ? services.idleWatch : &m_noIdleWatch)
    , m_waits{services.callWait ? services.callWait : &m_neverWaits,
              services.screenShareWait ? services.screenShareWait : &m_neverWaits,
              services.fullScreenWait ? services.fullScreenWait : &m_neverWaits}
    , m_language(*m_store, *m_languages)
    , m_theme(storedTheme(*m_store))
    , m_skin(storedSkin(*m_store))
    , m_languageChoice(m_language.choice())
    , m_tick(m_clock->now())
{
    Q_ASSERT(m_clock && m_store);
    // Set before load(), so the default stands unless loading or normalizing replaces it.
    m_settings.wallpaperKey = m_wallpaperKeys->defaultKey();
    load();
    normalize();
    // Cleared only now, so a setter run during loading neither writes the store nor touches the
    // schedule; the single persist() below saves the result.
    m_suppressPersist = false;
    persist();
    m_language.markModelReady(&m_languageChoice);
}

AppModel::~AppModel() = default;

// Writing a setting: clamp into the range, announce a real change, and react unless quiet. An
// out-of-range write counts as a change even when the bound equals the former value.
template <typename Owner, typename Reaction>
void AppModel::writeRanged(Owner& owner, int& field, int value, const RangedSetting& range,
                           void (Owner::*changed)(), Reaction reaction)
{
    // With a range of 1 to 60 and 60 stored, writing 90 leaves 60 and emits nothing, but 60
    // differs from 90, so the reaction still runs. Writing 60 does neither.
    const int old = field;
    field = range.clamped(value);
    if (field != old)
        emit(owner.*changed)();
    if (!m_suppressPersist && (field != old || field != value))
        reaction();
}

// Writing any other value: take it and announce it when it differs; reports whether it did.
template <typename Field, typename Value>
bool AppModel::replace(Field& field, const Value& value, void (AppModel::*changed)())
{
    // Does not look at m_suppressPersist: the value is taken and announced in any case, and the
    // callers decide about saving. The field is set before the signal, so a slot reads the new
    // value.
    if (field == value)
        return false;
    field = value;
    emit(this->*changed)();
    return true;
}

void AppModel::setEnabled(ReminderKind kind, bool on)
{
    Reminder& changed = reminder(kind);
    // Stores the new value and keeps the former one, which enabledChanged() needs to tell a real
    // change from a repeated write.
    const bool was = std::exchange(changed.m_settings.enabled, on);
    if (on != was)
        emit changed.enabledChanged();
    enabledChanged(kind, on, was);
}

void AppModel::setIntervalMinutes(ReminderKind kind, int minutes)
{
    Reminder& changed = reminder(kind);
    writeRanged(changed, changed.m_settings.intervalMinutes, minutes,
                SettingFacts::of(kind).intervalMinutes, &Reminder::intervalMinutesChanged,
                [this, kind] { intervalChanged(kind); });
}

void AppModel::setRestSeconds(ReminderKind kind, int seconds)
{
    Reminder& changed = reminder(kind);
    writeRanged(changed, changed.m_settings.restSeconds, seconds,
                SettingFacts::of(kind).restSeconds, &Reminder::restSecondsChanged,
                [this, kind] { restChanged(kind); });
}

void AppModel::setQuietStartMinutes(int minutes)
{
    writeRanged(*this, m_settings.quietStartMinutes, minutes, SettingFacts::quietStartMinutes,
                &AppModel::quietStartMinutesChanged, [this] { persist(); });
}

void AppModel::setQuietEndMinutes(int minutes)
{
    writeRanged(*this, m_settings.quietEndMinutes, minutes, SettingFacts::quietEndMinutes,
                &AppModel::quietEndMinutesChanged, [this] { persist(); });
}

// Sound and quiet hours persist on every write, changed or not.
void AppModel::setSoundEnabled(bool on)
{
    if (std::exchange(m_settings.soundEnabled, on) != on)
        emit soundEnabledChanged();
    if (!m_suppressPersist)
        persist();
}

void AppModel::setQuietEnabled(bool on)
{
    if (std::exchange(m_settings.quietEnabled, on) != on)
        emit quietEnabledChanged();
    if (!m_suppressPersist)
        persist();
}

void AppModel::setPenaltyEnabled(bool on)
{
    // replace() has to stand first in the condition; behind the flag test, the value would be
    // dropped while persisting is suppressed.
    if (replace(m_settings.penaltyEnabled, on, &AppModel::penaltyEnabledChanged) &&
        !m_suppressPersist)
        persist();
}

void AppModel::setWallpaperKey(const QString& key)
{
    if (!replace(m_settings.wallpaperKey, key, &AppModel::wallpaperKeyChanged) || m_suppressPersist)
        return;
    persist();
    // "aerial:" is 7 characters long, so the key "aerial:abc" asks for "abc". The early return
    // above means that neither an unchanged key nor a suppressed write starts a download.
    if (key.startsWith(QLatin1String("aerial:")))
        m_aerials->prefetch(key.mid(7));
}

void AppModel::setChosenBackgrounds(const QStringList& keys)
{
    if (replace(m_settings.chosenBackgrounds, keys, &AppModel::chosenBackgroundsChanged) &&
        !m_suppressPersist)
        persist();
}

void AppModel::setRestShortcut(const QString& portableText)
{
    if (replace(m_settings.restShortcut, portableText, &AppModel::restShortcutChanged) &&
        !m_suppressPersist)
        persist();
}

// This state and the recording flag below are not saved; their setters only store and announce.
void AppModel::setRestShortcutState(RestShortcutState state)
{
    if (std::exchange(m_restShortcutState, state) != state)
        emit restShortcutStateChanged();
}

void AppModel::setRecordingShortcut(bool recording)
{
    if (std::exchange(m_recordingShortcut, recording) != recording)
        emit recordingShortcutChanged();
}

void AppModel::enabledChanged(ReminderKind kind, bool isOn, bool wasOn)
{
    if (m_suppressPersist || isOn == wasOn)
        return;
    armIdleWatch();
    const double now = m_clock->now();
    // Switching off ends a rest under way and drops both the due time and the frozen countdown, so
    // no trace of the reminder is left in the schedule to fire or resume.
    if (!isOn) {
        closeRest(kind, RestEnding::cancelled);
        m_schedule.nextFire.remove(kind);
        m_schedule.frozenCountdown.remove(kind);
        withdraw(kind);
        m_panels->sync(*this);
        persist();
    } else {
        // A full interval starts only when nothing is running for this kind: an existing due time
        // is kept, and during a rest or a pause none is set.
        if (!m_schedule.nextFire.has(kind) && !m_schedule.restEnds.has(kind) && !isPaused())
            m_schedule.nextFire.set(kind, now + interval(kind));
        persist();
    }
    emit stateChanged();
    planTicks(now);
}

void AppModel::intervalChanged(ReminderKind kind)
{
    if (m_suppressPersist)
        return;
    const double now = m_clock->now();
    const double plain = interval(kind);
    // A new interval can only shorten the current wait. With 45 minutes left, changing to 20 makes
    // it 20, while changing to 90 leaves the 45.
    if (const auto& due = m_schedule.nextFire.get(kind); due && *due - now > plain)
        m_schedule.nextFire.set(kind, now + plain);
    // A frozen countdown is a remaining length and not a point in time, so it is compared without
    // the clock.
    if (const auto& frozen = m_schedule.frozenCountdown.get(kind); frozen && *frozen > plain)
        m_schedule.frozenCountdown.set(kind, plain);
    persist();
    emit stateChanged();
    planTicks(now);
}

void AppModel::restChanged(ReminderKind kind)
{
    if (m_suppressPersist)
        return;
    const double now = m_clock->now();
    armIdleWatch();
    const double length = restDuration(kind);
    // A rest under way is cut but not extended, and the cut counts from now: with 50 seconds left,
    // a new length of 20 ends it in 20 seconds, and a length of 90 changes nothing.
    if (const auto& end = m_schedule.restEnds.get(kind); end && *end - now > length)
        m_schedule.restEnds.set(kind, now + length);
    persist();
    emit stateChanged();
    planTicks(now);
}

void AppModel::apply(BreakPreset preset)
{
    // With the flag set, the setters still emit their own signals but skip their reactions, which
    // would only shorten running countdowns and save after each write. The schedule is rebuilt
    // once below instead.
    m_suppressPersist = true;
    for (ReminderKind kind : allKinds) {
        setEnabled(kind, true);
        setIntervalMinutes(kind, SettingFacts::preset(preset, kind).intervalMinutes);
        setRestSeconds(kind, SettingFacts::preset(preset, kind).restSeconds);
    }
    m_suppressPersist = false;

    for (ReminderKind kind : allKinds)
        closeRest(kind, RestEnding::cancelled);
    // A single clock reading serves all kinds, so their new intervals start at the same moment.
    const double now = m_clock->now();
    // After this each kind has either a frozen countdown or a due time, not both, and either way a
    // full new interval.
    if (isPaused()) {
        for (ReminderKind kind : allKinds)
            m_schedule.frozenCountdown.set(kind, interval(kind));
        m_schedule.nextFire.clear();
    } else {
        m_schedule.frozenCountdown.clear();
        for (ReminderKind kind : allKinds)
            m_schedule.nextFire.set(kind, now + interval(kind));
    }
    setTick(now);
    for (ReminderKind kind : allKinds)
        withdraw(kind);
    persist();
    m_panels->sync(*this);
    emit stateChanged();
    planTicks(now);
}

// Compares with the stored, clamped values. A preset value outside its setting's range would
// therefore not match even right after apply().
bool AppModel::matches(BreakPreset preset) const
{
    return std::all_of(allKinds.begin(), allKinds.end(), [&](ReminderKind kind) {
        const PresetFacts values = SettingFacts::preset(preset, kind);
        return enabled(kind) && intervalMinutes(kind) == values.intervalMinutes &&
               restSeconds(kind) == values.restSeconds;
    });
}

// Theme and skin are written to the store on their own, without persist(), and only when the value
// differs.
void AppModel::setTheme(ThemeChoice theme)
{
    if (replace(m_theme, theme, &AppModel::themeChanged))
        storeTheme(theme, *m_store);
}

void AppModel::setSkin(AppSkin skin)
{
    if (replace(m_skin, skin, &AppModel::skinChanged))
        storeSkin(skin, *m_store);
}

void AppModel::setLanguageChoice(LanguageChoice choice)
{
    // languageChoiceChanged goes out from here, before m_language has the new choice; a directly
    // connected slot runs ahead of the switch.
    if (!replace(m_languageChoice, choice, &AppModel::languageChoiceChanged))
        return;
    m_language.setChoice(choice);
    applyLoginStatus(std::nullopt);
}
