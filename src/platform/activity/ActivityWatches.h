#pragma once

#include <QDBusConnection>
#include <QObject>

class IdleWatch;
class PipeWireNodes;
class WaitCondition;

// The watches of what the user is doing that this session can offer, chosen once at start:
// input idleness from Mutter on GNOME and from ext-idle-notify-v1 on other Wayland desktops; a
// call from PipeWire's graph, or from the PulseAudio server where PipeWire does not run; screen
// casts from PipeWire's graph. It owns them.
class ActivityWatches final : public QObject {
    Q_OBJECT

public:
    enum class IdleSource { mutter, wayland, elsewhere };

    struct Session {
        // The desktop's names as XDG_CURRENT_DESKTOP lists them.
        QString currentDesktop;
        bool wayland = false;
    };

    ActivityWatches(const QDBusConnection& sessionBus, const Session& session,
                    QObject* parent = nullptr);
    ~ActivityWatches() override;
    ActivityWatches(const ActivityWatches&) = delete;
    ActivityWatches& operator=(const ActivityWatches&) = delete;

    // This session's own, as the environment describes it.
    static Session currentSession();
    static IdleSource idleSourceFor(const Session& session);

    // Null where idleness comes from elsewhere: an X11 session's own server.
    IdleWatch* idleWatch() const { return m_idle; }
    WaitCondition* callWait() const { return m_call; }
    WaitCondition* screenShareWait() const { return m_screenShare; }

private:
    PipeWireNodes* m_graph;
    IdleWatch* m_idle = nullptr;
    WaitCondition* m_call = nullptr;
    WaitCondition* m_screenShare = nullptr;
};
