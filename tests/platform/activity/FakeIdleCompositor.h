#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QSocketNotifier;
struct wl_display;
struct wl_resource;

// A Wayland server with a seat and, when asked, ext-idle-notify-v1, served on the Qt event loop
// of the test in a runtime folder of its own. Clients in this process find it through the
// environment it sets. The test makes the seat idle and active itself.
class FakeIdleCompositor {
public:
    enum class Protocol { without, with };

    explicit FakeIdleCompositor(Protocol protocol);
    ~FakeIdleCompositor();
    FakeIdleCompositor(const FakeIdleCompositor&) = delete;
    FakeIdleCompositor& operator=(const FakeIdleCompositor&) = delete;

    bool isRunning() const { return m_display != nullptr; }
    // The timeouts of the notifications clients hold, in milliseconds.
    QList<quint32> timeouts() const;
    void makeIdle();
    void makeActive();

    struct Notification {
        wl_resource* resource;
        quint32 timeoutMs;
    };
    QList<Notification> notifications;

private:
    void dispatch();

    QTemporaryDir m_runtime;
    wl_display* m_display = nullptr;
    std::unique_ptr<QSocketNotifier> m_readable;
};
