#include "engine/AppModel.h"

#include "engine/AerialPrefetch.h"
#include "engine/JsonSettingsStore.h"
#include "engine/LoginItem.h"
#include "engine/NotificationTexts.h"
#include "engine/Notifier.h"
#include "engine/PreferredLanguages.h"
#include "engine/RestPanels.h"
#include "engine/RestSound.h"
#include "engine/SystemClock.h"
#include "engine/SystemEvents.h"
#include "engine/SystemLanguages.h"
#include "engine/WallpaperKeys.h"
#include "engine/WindowAppearance.h"

#include <algorithm>

namespace {

struct NoPreferredLanguages final : PreferredLanguages {
    QStringList preferred() const override { return {}; }
};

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

std::unique_ptr<AppModel>& sharedSlot()
{
    static std::unique_ptr<AppModel> model;
    return model;
}

struct PresetValues {
    int eyesInterval;
    int eyesRest;
    int standInterval;
    int standRest;
};

PresetValues presetValues(BreakPreset preset)
{
    switch (preset) {
    case BreakPreset::office:
        return {20, 20, 45, 120};
    case BreakPreset::intense:
        return {15, 20, 30, 180};
    case BreakPreset::relaxed:
        return {30, 20, 60, 120};
    }
    return {20, 20, 45, 120};
}

} // namespace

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
    , m_windows(orDefault(services.windows))
    , m_notificationTexts(orDefault(services.notificationTexts))
    , m_language(*m_store, *m_languages)
    , m_theme(storedTheme(*m_store))
    , m_skin(storedSkin(*m_store))
    , m_languageChoice(m_language.choice())
    , m_wallpaperKey(m_wallpaperKeys->defaultKey())
    , m_tick(m_clock->now())
{
    Q_ASSERT(m_clock && m_store);
    load();
    normalize();
    m_suppressPersist = false;
    persist();
    m_language.markModelReady(&m_languageChoice);
}

AppModel::~AppModel() = default;

AppModel& AppModel::shared()
{
    if (!sharedSlot()) {
        static SystemClock clock;
        static JsonSettingsStore store(JsonSettingsStore::defaultPath());
        static SystemLanguages languages;
        createShared({.clock = &clock, .store = &store, .languages = &languages});
    }
    return *sharedSlot();
}

void AppModel::createShared(EngineServices services)
{
    Q_ASSERT(!sharedSlot());
    sharedSlot() = std::make_unique<AppModel>(services);
}

void AppModel::releaseShared()
{
    sharedSlot().reset();
}

// Writing a setting: clamp into the range, announce a real change, and react unless quiet. An
// out-of-range write counts as a change even when the bound equals the former value.
template <typename Reaction>
void AppModel::writeRanged(int& field, int value, int low, int high, void (AppModel::*changed)(),
                           Reaction reaction)
{
    const int old = field;
    field = std::clamp(value, low, high);
    if (field != old)
        emit(this->*changed)();
    if (!m_suppressPersist && (field != old || field != value))
        reaction();
}

void AppModel::setEyesEnabled(bool on)
{
    const bool was = std::exchange(m_eyesEnabled, on);
    if (on != was)
        emit eyesEnabledChanged();
    enabledChanged(ReminderKind::eyes, on, was);
}

void AppModel::setStandEnabled(bool on)
{
    const bool was = std::exchange(m_standEnabled, on);
    if (on != was)
        emit standEnabledChanged();
    enabledChanged(ReminderKind::stand, on, was);
}

void AppModel::setEyesIntervalMinutes(int minutes)
{
    writeRanged(m_eyesIntervalMinutes, minutes, 1, 180, &AppModel::eyesIntervalMinutesChanged,
                [this] { intervalChanged(ReminderKind::eyes); });
}

void AppModel::setEyesRestSeconds(int seconds)
{
    writeRanged(m_eyesRestSeconds, seconds, 5, 300, &AppModel::eyesRestSecondsChanged,
                [this] { restChanged(ReminderKind::eyes); });
}

void AppModel::setStandIntervalMinutes(int minutes)
{
    writeRanged(m_standIntervalMinutes, minutes, 1, 240, &AppModel::standIntervalMinutesChanged,
                [this] { intervalChanged(ReminderKind::stand); });
}

void AppModel::setStandRestSeconds(int seconds)
{
    writeRanged(m_standRestSeconds, seconds, 15, 900, &AppModel::standRestSecondsChanged,
                [this] { restChanged(ReminderKind::stand); });
}

void AppModel::setQuietStartMinutes(int minutes)
{
    writeRanged(m_quietStartMinutes, minutes, 0, 1439, &AppModel::quietStartMinutesChanged,
                [this] { persist(); });
}

void AppModel::setQuietEndMinutes(int minutes)
{
    writeRanged(m_quietEndMinutes, minutes, 0, 1439, &AppModel::quietEndMinutesChanged,
                [this] { persist(); });
}

// Sound and quiet hours persist on every write, changed or not.
void AppModel::setSoundEnabled(bool on)
{
    if (std::exchange(m_soundEnabled, on) != on)
        emit soundEnabledChanged();
    if (!m_suppressPersist)
        persist();
}

void AppModel::setQuietEnabled(bool on)
{
    if (std::exchange(m_quietEnabled, on) != on)
        emit quietEnabledChanged();
    if (!m_suppressPersist)
        persist();
}

void AppModel::setPenaltyEnabled(bool on)
{
    if (std::exchange(m_penaltyEnabled, on) == on)
        return;
    emit penaltyEnabledChanged();
    if (!m_suppressPersist)
        persist();
}

void AppModel::setWallpaperKey(const QString& key)
{
    if (m_wallpaperKey == key)
        return;
    m_wallpaperKey = key;
    emit wallpaperKeyChanged();
    if (m_suppressPersist)
        return;
    persist();
    if (key.startsWith(QLatin1String("aerial:")))
        m_aerials->prefetch(key.mid(7));
}

void AppModel::setRestShortcut(const QString& portableText)
{
    if (m_restShortcut == portableText)
        return;
    m_restShortcut = portableText;
    emit restShortcutChanged();
    if (!m_suppressPersist)
        persist();
}

void AppModel::setRestShortcutState(RestShortcutState state)
{
    if (std::exchange(m_restShortcutState, state) != state)
        emit restShortcutStateChanged();
}

bool AppModel::enabled(ReminderKind kind) const
{
    return kind == ReminderKind::eyes ? m_eyesEnabled : m_standEnabled;
}

void AppModel::setEnabled(ReminderKind kind, bool on)
{
    if (kind == ReminderKind::eyes)
        setEyesEnabled(on);
    else
        setStandEnabled(on);
}

int AppModel::intervalMinutes(ReminderKind kind) const
{
    return kind == ReminderKind::eyes ? m_eyesIntervalMinutes : m_standIntervalMinutes;
}

int AppModel::restSeconds(ReminderKind kind) const
{
    return kind == ReminderKind::eyes ? m_eyesRestSeconds : m_standRestSeconds;
}

double AppModel::interval(ReminderKind kind) const
{
    return intervalMinutes(kind) * 60.0;
}

void AppModel::enabledChanged(ReminderKind kind, bool isOn, bool wasOn)
{
    if (m_suppressPersist || isOn == wasOn)
        return;
    const double now = m_clock->now();
    if (!isOn) {
        clearRest(kind);
        m_nextFire.remove(kind);
        m_frozenCountdown.remove(kind);
        withdraw(kind);
        m_panels->sync(*this);
        persist();
    } else {
        if (!m_nextFire.has(kind) && !m_restEnds.has(kind) && !isPaused())
            m_nextFire.set(kind, now + interval(kind));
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
    if (const auto& due = m_nextFire.get(kind); due && *due - now > plain)
        m_nextFire.set(kind, now + plain);
    if (const auto& frozen = m_frozenCountdown.get(kind); frozen && *frozen > plain)
        m_frozenCountdown.set(kind, plain);
    persist();
    emit stateChanged();
    planTicks(now);
}

void AppModel::restChanged(ReminderKind kind)
{
    if (m_suppressPersist)
        return;
    const double now = m_clock->now();
    const double length = restDuration(kind);
    if (const auto& end = m_restEnds.get(kind); end && *end - now > length)
        m_restEnds.set(kind, now + length);
    persist();
    emit stateChanged();
    planTicks(now);
}

void AppModel::apply(BreakPreset preset)
{
    const PresetValues values = presetValues(preset);
    m_suppressPersist = true;
    setEyesEnabled(true);
    setStandEnabled(true);
    setEyesIntervalMinutes(values.eyesInterval);
    setEyesRestSeconds(values.eyesRest);
    setStandIntervalMinutes(values.standInterval);
    setStandRestSeconds(values.standRest);
    m_suppressPersist = false;

    m_restEnds.clear();
    m_heldRest.clear();
    m_frozenRest.clear();
    m_lockFrozenRest.clear();
    const double now = m_clock->now();
    if (isPaused()) {
        for (ReminderKind kind : allKinds)
            m_frozenCountdown.set(kind, interval(kind));
        m_nextFire.clear();
    } else {
        m_frozenCountdown.clear();
        for (ReminderKind kind : allKinds)
            m_nextFire.set(kind, now + interval(kind));
    }
    setTick(now);
    for (ReminderKind kind : allKinds)
        withdraw(kind);
    persist();
    m_panels->sync(*this);
    emit stateChanged();
    planTicks(now);
}

bool AppModel::matches(BreakPreset preset) const
{
    const PresetValues values = presetValues(preset);
    return m_eyesEnabled && m_standEnabled && m_eyesIntervalMinutes == values.eyesInterval &&
           m_eyesRestSeconds == values.eyesRest && m_standIntervalMinutes == values.standInterval &&
           m_standRestSeconds == values.standRest;
}

void AppModel::setTheme(ThemeChoice theme)
{
    if (m_theme == theme)
        return;
    m_theme = theme;
    emit themeChanged();
    storeTheme(theme, *m_store);
    m_windows->applyTheme(theme);
}

void AppModel::applyTheme()
{
    m_windows->applyTheme(m_theme);
}

void AppModel::setSkin(AppSkin skin)
{
    if (m_skin == skin)
        return;
    m_skin = skin;
    emit skinChanged();
    storeSkin(skin, *m_store);
}

void AppModel::setLanguageChoice(LanguageChoice choice)
{
    if (m_languageChoice == choice)
        return;
    m_languageChoice = choice;
    emit languageChoiceChanged();
    m_language.setChoice(choice);
    retitleSettings();
    applyLoginStatus(std::nullopt);
}

void AppModel::retitleSettings()
{
    m_windows->retitleSettings(
        m_language.s(QStringLiteral("岚舟设置"), QStringLiteral("Kovani Settings")));
}

QVariantMap AppModel::penaltyLevelMap() const
{
    QVariantMap map;
    for (ReminderKind kind : allKinds) {
        if (const auto& level = m_penaltyLevel.get(kind))
            map.insert(rawValue(kind), *level);
    }
    return map;
}

QVariantMap AppModel::snoozeCountMap() const
{
    QVariantMap map;
    for (ReminderKind kind : allKinds) {
        if (const auto& count = m_snoozeCount.get(kind))
            map.insert(rawValue(kind), *count);
    }
    return map;
}

QVariantMap AppModel::restPromptMap() const
{
    QVariantMap map;
    for (ReminderKind kind : allKinds) {
        if (const auto& prompt = m_restPrompt.get(kind))
            map.insert(rawValue(kind), *prompt);
    }
    return map;
}
