/*
 * Picks a source for each thing to watch, once, at construction. The session decides where input
 * idleness comes from; whether PipeWire is connected at that moment decides how calls are noticed,
 * and a later connection does not change that choice. The wait for screen casts uses the PipeWire
 * graph in either case, so it exists even without a connection.
 */
#include "platform/activity/ActivityWatches.h"

#include "platform/activity/MutterIdleWatch.h"
#include "platform/activity/PipeWireNodes.h"
#include "platform/activity/PipeWireWait.h"
#include "platform/activity/PulseCaptureWait.h"
#include "platform/activity/WaylandIdleWatch.h"
#include "platform/dbus/DesktopColorScheme.h"

#include <QCoreApplication>

ActivityWatches::ActivityWatches(const QDBusConnection& sessionBus, const Session& session,
                                 QObject* parent)
    : QObject(parent)
    , m_graph(new PipeWireNodes(this))
{
    switch (idleSourceFor(session)) {
    case IdleSource::mutter:
        m_idle = new MutterIdleWatch(sessionBus, this);
        break;
    case IdleSource::wayland:
        m_idle = new WaylandIdleWatch(this);
        break;
    // m_idle stays null, which tells callers to look elsewhere.
    case IdleSource::elsewhere:
        break;
    }
    if (m_graph->isConnected()) {
        const qint64 ownProcess = QCoreApplication::applicationPid();
        m_call = new PipeWireWait(
            *m_graph,
            [ownProcess](const PipeWireNode& node) {
                return PipeWireWait::isCapture(node, ownProcess);
            },
            UnavailableReason::noSoundServer, this);
    } else {
        m_call = new PulseCaptureWait(this);
    }
    m_screenShare = new PipeWireWait(*m_graph, &PipeWireWait::isScreenCast,
                                     UnavailableReason::noPipeWire, this);
}

// The waits hold the graph by reference: they go first.
ActivityWatches::~ActivityWatches()
{
    // QObject deletes its children in the order they were added, which would take the graph, made
    // first, before the waits. Deleting them here also removes them from the children, so they are
    // not deleted twice.
    delete m_call;
    delete m_screenShare;
}

ActivityWatches::Session ActivityWatches::currentSession()
{
    // Either sign is enough: a Wayland display that is named, or a session type that says so.
    return {qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
            qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland")};
}

ActivityWatches::IdleSource ActivityWatches::idleSourceFor(const Session& session)
{
    // Mutter's monitor sees all input on GNOME, on Wayland and X11 alike.
    if (DesktopColorScheme::namesGnome(session.currentDesktop))
        return IdleSource::mutter;
    return session.wayland ? IdleSource::wayland : IdleSource::elsewhere;
}
