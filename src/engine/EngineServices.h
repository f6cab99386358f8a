#pragma once

class AerialPrefetch;
class Clock;
class IdleWatch;
class LoginItem;
class NotificationTexts;
class Notifier;
class PreferredLanguages;
class RestLog;
class RestPanels;
class RestSound;
class SettingsStore;
class SystemEvents;
class WaitCondition;
class WallpaperKeys;

// Everything the model needs from outside, set at construction. None is owned by the model; each
// must outlive it. A null entry gets the interface's harmless default, except the clock and the
// store, which are required.
struct EngineServices {
    Clock* clock = nullptr;
    SettingsStore* store = nullptr;
    PreferredLanguages* languages = nullptr;
    Notifier* notifier = nullptr;
    const NotificationTexts* notificationTexts = nullptr;
    RestSound* sound = nullptr;
    RestPanels* panels = nullptr;
    AerialPrefetch* aerials = nullptr;
    WallpaperKeys* wallpaperKeys = nullptr;
    SystemEvents* systemEvents = nullptr;
    LoginItem* loginItem = nullptr;
    RestLog* restLog = nullptr;
    // Input idleness, for "time away counts as a rest".
    IdleWatch* idleWatch = nullptr;
    // What an automatic rest may wait for: a call, sharing the screen, a full-screen window.
    WaitCondition* callWait = nullptr;
    WaitCondition* screenShareWait = nullptr;
    WaitCondition* fullScreenWait = nullptr;
};
