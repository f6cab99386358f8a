#pragma once

#include "engine/AppSkin.h"
#include "engine/EngineServices.h"
#include "engine/IdleWatch.h"
#include "engine/KindMap.h"
#include "engine/KindSet.h"
#include "engine/Language.h"
#include "engine/LanguageChoice.h"
#include "engine/Reminder.h"
#include "engine/ReminderKind.h"
#include "engine/RestEnding.h"
#include "engine/RestShortcutState.h"
#include "engine/ScheduleState.h"
#include "engine/Snapshot.h"
#include "engine/ThemeChoice.h"
#include "engine/TickTimer.h"
#include "engine/WaitCondition.h"
#include "engine/WaitReason.h"

#include <QObject>
#include <QString>

#include <array>
#include <chrono>
#include <memory>
#include <optional>

// The one model: every setting, the schedule of both reminders, rests, penalties, quiet hours,
// pause and screen lock, and the stored snapshot. Main thread only.
//
// Observed fields are properties whose change signal fires only when the value changes. The
// schedule fields are not observed; views that show times redraw through tick, which every
// refresh sets, and through stateChanged, which every operation that moves the schedule emits.
class AppModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Reminder* eyes READ eyes CONSTANT)
    Q_PROPERTY(Reminder* stand READ stand CONSTANT)
    Q_PROPERTY(bool soundEnabled READ soundEnabled WRITE setSoundEnabled NOTIFY soundEnabledChanged)
    Q_PROPERTY(bool quietEnabled READ quietEnabled WRITE setQuietEnabled NOTIFY quietEnabledChanged)
    Q_PROPERTY(int quietStartMinutes READ quietStartMinutes WRITE setQuietStartMinutes NOTIFY
                   quietStartMinutesChanged)
    Q_PROPERTY(int quietEndMinutes READ quietEndMinutes WRITE setQuietEndMinutes NOTIFY
                   quietEndMinutesChanged)
    Q_PROPERTY(bool penaltyEnabled READ penaltyEnabled WRITE setPenaltyEnabled NOTIFY
                   penaltyEnabledChanged)
    Q_PROPERTY(bool awayCountsAsRest READ awayCountsAsRest WRITE setAwayCountsAsRest NOTIFY
                   awayCountsAsRestChanged)
    Q_PROPERTY(ThemeChoice theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(AppSkin skin READ skin WRITE setSkin NOTIFY skinChanged)
    Q_PROPERTY(LanguageChoice languageChoice READ languageChoice WRITE setLanguageChoice NOTIFY
                   languageChoiceChanged)
    Q_PROPERTY(
        QString wallpaperKey READ wallpaperKey WRITE setWallpaperKey NOTIFY wallpaperKeyChanged)
    Q_PROPERTY(QStringList chosenBackgrounds READ chosenBackgrounds WRITE setChosenBackgrounds
                   NOTIFY chosenBackgroundsChanged)
    Q_PROPERTY(double tick READ tick NOTIFY tickChanged)
    Q_PROPERTY(bool launchAtLoginOn READ launchAtLoginOn NOTIFY launchAtLoginOnChanged)
    Q_PROPERTY(QString launchAtLoginMessage READ launchAtLoginMessageText NOTIFY
                   launchAtLoginMessageChanged)
    Q_PROPERTY(bool notificationsDenied READ notificationsDenied NOTIFY notificationsDeniedChanged)
    Q_PROPERTY(QString restShortcut READ restShortcutText NOTIFY restShortcutChanged)

public:
    // The clock and the store are required; the other services may be null and are then replaced
    // by defaults. The model keeps plain pointers, so the services must outlive it.
    explicit AppModel(EngineServices services, QObject* parent = nullptr);
    ~AppModel() override;

    // Each reminder, with its settings and counts.
    Reminder* eyes() { return &m_eyes; }
    Reminder* stand() { return &m_stand; }
    Reminder& reminder(ReminderKind kind) { return kind == ReminderKind::eyes ? m_eyes : m_stand; }
    const Reminder& reminder(ReminderKind kind) const
    {
        return kind == ReminderKind::eyes ? m_eyes : m_stand;
    }

    // Each reminder's settings, written within the ranges of SettingFacts.
    bool enabled(ReminderKind kind) const { return reminder(kind).enabled(); }
    void setEnabled(ReminderKind kind, bool on);
    int intervalMinutes(ReminderKind kind) const { return reminder(kind).intervalMinutes(); }
    void setIntervalMinutes(ReminderKind kind, int minutes);
    int restSeconds(ReminderKind kind) const { return reminder(kind).restSeconds(); }
    void setRestSeconds(ReminderKind kind, int seconds);
    // The plain interval in seconds, no penalty applied.
    double interval(ReminderKind kind) const { return intervalMinutes(kind) * 60.0; }

    // The other settings.
    bool soundEnabled() const { return m_settings.soundEnabled; }
    void setSoundEnabled(bool on);
    bool quietEnabled() const { return m_settings.quietEnabled; }
    void setQuietEnabled(bool on);
    int quietStartMinutes() const { return m_settings.quietStartMinutes; }
    void setQuietStartMinutes(int minutes);
    int quietEndMinutes() const { return m_settings.quietEndMinutes; }
    void setQuietEndMinutes(int minutes);
    bool penaltyEnabled() const { return m_settings.penaltyEnabled; }
    void setPenaltyEnabled(bool on);
    QString wallpaperKey() const { return m_settings.wallpaperKey; }
    void setWallpaperKey(const QString& key);
    // The backgrounds chosen from the user's own files, most recent first, as wallpaper keys.
    QStringList chosenBackgrounds() const { return m_settings.chosenBackgrounds; }
    void setChosenBackgrounds(const QStringList& keys);
    // The chord that starts a rest, as portable key text: unset while the user has not chosen
    // one (the default chord applies), empty when the user wants none.
    const std::optional<QString>& restShortcut() const { return m_settings.restShortcut; }
    void setRestShortcut(const QString& portableText);
    // Whether the chord reaches Kovani on this desktop; reported by the shell, not stored.
    RestShortcutState restShortcutState() const { return m_restShortcutState; }
    void setRestShortcutState(RestShortcutState state);
    // True while the settings record a new rest shortcut; never stored.
    bool recordingShortcut() const { return m_recordingShortcut; }
    void setRecordingShortcut(bool recording);

    // Time away from the keyboard counts as the rest it lasted for.
    bool awayCountsAsRest() const { return m_settings.awayCountsAsRest; }
    void setAwayCountsAsRest(bool on);
    // Whether automatic rests that fall due wait while the user does this.
    bool waitsDuring(WaitReason reason) const { return m_settings.waitDuring[waitIndex(reason)]; }
    void setWaitsDuring(WaitReason reason, bool on);
    // The watches behind those settings, for the settings page to say which can work here.
    const IdleWatch& idleWatch() const { return *m_idleWatch; }
    const WaitCondition& waitCondition(WaitReason reason) const
    {
        return *m_waits[waitIndex(reason)];
    }
    // Why a rest that fell due is waiting; none while no rest waits.
    std::optional<WaitReason> waitingFor() const;
    // The longest an automatic rest waits after it fell due.
    static constexpr double longestWait = 60 * 60;

    // Switches both reminders on, writes the four times, drops any rest and starts both countdowns
    // afresh. Penalty levels and snooze counts are not touched by it.
    void apply(BreakPreset preset);
    // Compares the current values rather than a remembered preset, so it turns false with the
    // first setting changed by hand.
    bool matches(BreakPreset preset) const;

    // Appearance and language.
    ThemeChoice theme() const { return m_theme; }
    void setTheme(ThemeChoice theme);
    AppSkin skin() const { return m_skin; }
    void setSkin(AppSkin skin);
    LanguageChoice languageChoice() const { return m_languageChoice; }
    void setLanguageChoice(LanguageChoice choice);
    const Language& language() const { return m_language; }

    // Schedule and tick.
    void start();
    void refresh();
    double tick() const { return m_tick; }
    void scheduleNext(ReminderKind kind, double seconds);
    bool isResting(ReminderKind kind) const;
    double restRemaining(ReminderKind kind) const;
    QString restSignature() const;
    std::optional<ReminderKind> upcomingPriority() const;
    std::optional<ReminderKind> restingPriority() const;

    // Rests, postponements and penalties.
    void beginRest(ReminderKind kind, bool userInitiated, bool holdsOpen);
    void beginQuickRest();
    void finishRest(ReminderKind kind, bool completed);
    void snooze(ReminderKind kind, int minutes);
    bool canSnooze(ReminderKind kind) const;
    void reset(ReminderKind kind);
    double restDuration(ReminderKind kind) const;
    double effectiveInterval(ReminderKind kind) const;
    void restorePrompt(ReminderKind kind, qint64 index);
    int penaltyLevel(ReminderKind kind) const { return reminder(kind).penaltyLevel(); }
    int snoozeCount(ReminderKind kind) const { return reminder(kind).snoozeCount(); }
    const KindMap<int>& promptIndex() const { return m_promptIndex; }

    // Quiet hours, pause and screen lock.
    bool isQuiet(double at) const;
    void pause(int minutes);
    bool isPaused() const;
    // Ends a pause early, as the panel's resume control does.
    void resume();
    void setScreenLocked(bool locked);

    // The stored snapshot.
    void persist();

    // Notifications and login item.
    void requestNotifications();
    void refreshSystemStatus();
    void notify(ReminderKind kind);
    void withdraw(ReminderKind kind);
    void setLaunchAtLogin(bool on);
    void applyLoginStatus(const std::optional<QString>& failure);
    bool launchAtLoginOn() const { return m_launchAtLoginOn; }
    const std::optional<QString>& launchAtLoginMessage() const { return m_launchAtLoginMessage; }
    bool notificationsDenied() const { return m_notificationsDenied; }

    bool bothOff() const { return !enabled(ReminderKind::eyes) && !enabled(ReminderKind::stand); }
    // Seconds until the kind's next reminder.
    double timeUntil(ReminderKind kind) const;
    // With penalties on, a rest may be ended by hand only after half of it has passed.
    bool blockedBeforeHalfway(ReminderKind kind) const;

    // The unobserved schedule fields.
    const ScheduleState& schedule() const { return m_schedule; }
    const KindMap<double>& nextFire() const { return m_schedule.nextFire; }
    const KindMap<double>& restEnds() const { return m_schedule.restEnds; }
    const KindSet& heldRest() const { return m_schedule.heldRest; }
    const KindMap<double>& frozenCountdown() const { return m_schedule.frozenCountdown; }
    const KindMap<double>& frozenRest() const { return m_schedule.frozenRest; }
    const KindMap<double>& lockFrozenRest() const { return m_schedule.lockFrozenRest; }
    const std::optional<double>& pauseUntil() const { return m_schedule.pauseUntil; }
    bool screenLocked() const { return m_screenLocked; }
    bool suppressPersist() const { return m_suppressPersist; }
    bool started() const { return m_started; }
    RestPanels& panels() const { return *m_panels; }
    SettingsStore& defaults() const { return *m_store; }
    const Clock& clock() const { return *m_clock; }

signals:
    void soundEnabledChanged();
    void quietEnabledChanged();
    void quietStartMinutesChanged();
    void quietEndMinutesChanged();
    void penaltyEnabledChanged();
    void themeChanged();
    void skinChanged();
    void languageChoiceChanged();
    void wallpaperKeyChanged();
    void chosenBackgroundsChanged();
    void tickChanged();
    void launchAtLoginOnChanged();
    void launchAtLoginMessageChanged();
    void notificationsDeniedChanged();
    void restShortcutChanged();
    void awayCountsAsRestChanged();
    void waitDuringChanged();
    // A watch behind the activity settings became available or stopped being so.
    void activityWatchesChanged();
    void restShortcutStateChanged();
    void recordingShortcutChanged();
    // The schedule moved: a rest opened or closed, a countdown started, froze or resumed.
    void stateChanged();

private:
    // Settings.
    template <typename Owner, typename Reaction>
    void writeRanged(Owner& owner, int& field, int value, const RangedSetting& range,
                     void (Owner::*changed)(), Reaction reaction);
    template <typename Field, typename Value>
    bool replace(Field& field, const Value& value, void (AppModel::*changed)());
    void enabledChanged(ReminderKind kind, bool isOn, bool wasOn);
    void intervalChanged(ReminderKind kind);
    void restChanged(ReminderKind kind);

    // Rests.
    // Closes the kind's rest and reports how, when one was open, showing or frozen.
    void closeRest(ReminderKind kind, RestEnding ending, int postponedMinutes = 0);
    void recordDodge(ReminderKind kind);
    void rotatePrompt(ReminderKind kind);
    void setPenaltyLevel(ReminderKind kind, int level);
    void setSnoozeCount(ReminderKind kind, int count);
    void setRestPrompt(ReminderKind kind, int index);
    // The common ending of every operation that moves the schedule.
    void settle(double now, std::optional<ReminderKind> withdrawn);

    // Schedule.
    void setTick(double now);
    void observeSystem();
    void planTicks(double now);

    // Activity: time away and waits.
    void watchActivity();
    void awayStarted(std::chrono::seconds awaySoFar);
    void awayEnded();
    void followCountdowns();
    void armIdleWatch();
    bool countdownRuns(ReminderKind kind) const;
    std::optional<WaitReason> activeWait() const;
    // Keeps the kind's due rest waiting while a chosen wait applies, for at most longestWait.
    bool holdForWait(ReminderKind kind, double now);

    // Snapshot.
    void load();
    void take(const Snapshot& snapshot);
    Snapshot snapshot() const;
    void normalize();
    bool cutTooFarAhead(ReminderKind kind, double now);

    Clock* m_clock;
    SettingsStore* m_store;
    PreferredLanguages* m_languages;
    Notifier* m_notifier;
    RestSound* m_sound;
    RestPanels* m_panels;
    AerialPrefetch* m_aerials;
    WallpaperKeys* m_wallpaperKeys;
    SystemEvents* m_systemEvents;
    LoginItem* m_loginItem;
    const NotificationTexts* m_notificationTexts;
    RestLog* m_restLog;
    NoIdleWatch m_noIdleWatch;
    NeverWaits m_neverWaits;
    IdleWatch* m_idleWatch;
    std::array<WaitCondition*, 3> m_waits;
    // Must also precede m_languageChoice, whose first value is read from it.
    Language m_language;

    Reminder m_eyes{*this, ReminderKind::eyes};
    Reminder m_stand{*this, ReminderKind::stand};
    GeneralSettings m_settings;
    ThemeChoice m_theme;
    AppSkin m_skin;
    LanguageChoice m_languageChoice;
    RestShortcutState m_restShortcutState = RestShortcutState::waiting;
    bool m_recordingShortcut = false;
    double m_tick;
    bool m_launchAtLoginOn = false;
    std::optional<QString> m_launchAtLoginMessage;
    bool m_notificationsDenied = false;
    ScheduleState m_schedule;
    // When the input went away, while it is away.
    std::optional<double> m_awaySince;
    // When each running countdown started to run.
    KindMap<double> m_countdownFrom;
    // When each waiting rest began to wait.
    KindMap<double> m_waitingSince;
    KindMap<int> m_promptIndex;
    bool m_screenLocked = false;
    // Starts out true so that construction stays quiet; the constructor lowers it after loading,
    // and apply(BreakPreset) raises it for its batch of writes.
    bool m_suppressPersist = true;
    bool m_started = false;
    // Set at the first subscription to system events, which keeps a second observeSystem() from
    // subscribing again.
    bool m_observing = false;
    std::unique_ptr<TickTimer> m_timer;

    QString restShortcutText() const { return m_settings.restShortcut.value_or(QString()); }
    QString launchAtLoginMessageText() const { return m_launchAtLoginMessage.value_or(QString()); }
};
