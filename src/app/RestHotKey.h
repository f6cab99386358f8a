#pragma once

#include "engine/KeyChord.h"
#include "engine/RestShortcutState.h"
#include "engine/TimerDelayedCalls.h"
#include "platform/hotkey/HotKeyGrab.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppModel;

// The system-wide chord that starts a rest from any application. One per process, owned by the
// application and used on the main thread only.
//
// A refused registration is tried again 0.4 s later until more than seven have failed for the
// chord; after that it stays unregistered, is reported taken, and the rest of the application
// carries on without it. A new chord starts the count over; a changed keyboard map registers
// the chord again on the keys that now carry it.
class RestHotKey : public QObject {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    static constexpr int retryLimit = 7;
    static constexpr std::chrono::milliseconds retryDelay{400};

    // Presses start a quick rest of model, through the platform's grab, with the chord the
    // model's settings name; the model hears how far the chord reaches.
    explicit RestHotKey(AppModel& model, QObject* parent = nullptr);
    // Presses of chord run action on the event loop. Retries wait through later, or without it
    // on Qt's timers.
    RestHotKey(std::unique_ptr<HotKeyGrab> grab, std::optional<KeyChord> chord, Action action,
               DelayedCalls* later = nullptr, QObject* parent = nullptr);

    void install();
    void uninstall();
    // At launch: install now, then once more from scratch on the next turn of the event loop.
    void installAtLaunch();
    // Lets go of the former chord and, while installed, registers this one. None: no shortcut.
    void setChord(std::optional<KeyChord> chord);
    // While the settings record a new chord the grab lets go, so the chord in use can be
    // pressed and recorded; afterwards it is made again.
    void setStandingAside(bool aside);

    const std::optional<KeyChord>& chord() const { return m_chord; }
    RestShortcutState state() const { return m_state; }
    bool hotKeyRegistered() const { return m_hotKey; }
    bool handlerInstalled() const { return m_handler; }
    int attempts() const { return m_attempts; }

signals:
    void stateChanged();

private:
    void pressed();
    void keyboardChanged();
    void setState(RestShortcutState state);

    std::unique_ptr<HotKeyGrab> m_grab;
    std::optional<KeyChord> m_chord;
    Action m_action;
    TimerDelayedCalls m_timers;
    DelayedCalls& m_later;
    RestShortcutState m_state = RestShortcutState::waiting;
    bool m_hotKey = false;
    bool m_handler = false;
    bool m_regrabQueued = false;
    bool m_standingAside = false;
    int m_attempts = 0;
    // Retries scheduled for an earlier chord find a newer generation and do nothing.
    int m_generation = 0;
};
