#pragma once

#include "platform/x11/HotKeyGrab.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class AppModel;

// The system-wide key that starts a rest from any application. One per process, owned by the
// application and used on the main thread only.
//
// A failed registration is tried again 0.4 s later until more than seven have failed in the
// life of the process; after that the key stays unregistered and the rest of the application
// carries on without it.
class RestHotKey : public QObject {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    static constexpr int retryLimit = 7;
    static constexpr std::chrono::milliseconds retryDelay{400};

    // Presses start a quick rest of model, through the platform's grab.
    explicit RestHotKey(AppModel& model, QObject* parent = nullptr);
    // Presses run action on the event loop.
    RestHotKey(std::unique_ptr<HotKeyGrab> grab, Action action, QObject* parent = nullptr);

    void install();
    void uninstall();
    // At launch: install now, then once more from scratch on the next turn of the event loop.
    void installAtLaunch();

    bool hotKeyRegistered() const { return m_hotKey; }
    bool handlerInstalled() const { return m_handler; }
    int attempts() const { return m_attempts; }

private:
    void pressed();

    std::unique_ptr<HotKeyGrab> m_grab;
    Action m_action;
    bool m_hotKey = false;
    bool m_handler = false;
    int m_attempts = 0;
};
