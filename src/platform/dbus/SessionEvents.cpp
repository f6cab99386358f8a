#include "platform/dbus/SessionEvents.h"

#include "platform/dbus/BusNameOwner.h"
#include "platform/dbus/OwnerSignal.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <utility>

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString logindSession = QStringLiteral("org.freedesktop.login1.Session");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int lookupTimeoutMs = 5000;

} // namespace

SessionEvents::SessionEvents(QDBusConnection sessionBus, QDBusConnection systemBus, QObject* parent)
    : QObject(parent)
    , m_sessionBus(std::move(sessionBus))
    , m_systemBus(std::move(systemBus))
{}

void SessionEvents::observe(SystemEventHandlers handlers)
{
    // A second pass would add a second set of subscriptions and report each signal twice.
    if (m_observing)
        return;
    m_observing = true;
    // Stored before any subscription, because the callbacks read m_handlers when a signal arrives,
    // not when they are created.
    m_handlers = std::move(handlers);
    // The buses are independent: if one is not connected, the other is still observed.
    if (m_sessionBus.isConnected())
        observeScreenSavers();
    if (m_systemBus.isConnected())
        observeLogind();
}

void SessionEvents::observeScreenSavers()
{
    // value(0) of an empty argument list is an invalid QVariant, which toBool() turns into false,
    // so such a signal counts as unlocked.
    const auto active = [this](const QVariantList& arguments) {
        lockChanged(arguments.value(0).toBool());
    };
    const QString freedesktop = QStringLiteral("org.freedesktop.ScreenSaver");
    // One tracker serves both paths below. Each OwnerSignal keeps only a reference to it, so it
    // must live as long as they do.
    auto* freedesktopOwner = new BusNameOwner(m_sessionBus, freedesktop, this);
    // KDE announces on both paths.
    for (const QString& path :
         {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")}) {
        new OwnerSignal(m_sessionBus, *freedesktopOwner,
                        {path, freedesktop, QStringLiteral("ActiveChanged"), QStringLiteral("b")},
                        active, this);
    }
    const QString gnome = QStringLiteral("org.gnome.ScreenSaver");
    new OwnerSignal(m_sessionBus, *new BusNameOwner(m_sessionBus, gnome, this),
                    {QStringLiteral("/org/gnome/ScreenSaver"), gnome,
                     QStringLiteral("ActiveChanged"), QStringLiteral("b")},
                    active, this);
}

void SessionEvents::observeLogind()
{
    // Held by reference in the sleep subscription, in both lookup callbacks and in the later Lock
    // and Unlock subscriptions, so it has to outlast the pending replies.
    auto* logind = new BusNameOwner(m_systemBus, logindService, this);
    new OwnerSignal(
        m_systemBus, *logind,
        {logindPath, logindManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b")},
        [this](const QVariantList& arguments) {
            // The argument is true before sleep and false after it: true picks willSleep, false
            // picks wake. Either handler may be left unset.
            const auto& handler =
                arguments.value(0).toBool() ? m_handlers.willSleep : m_handlers.wake;
            if (handler)
                handler();
        },
        this);
    findOwnSession(*logind);
}

// Our process's session; outside any session (an app started as a user service), logind's
// "auto" session, which then stands for the user's graphical session, the one we draw on.
// Property changes are announced only on a session's own path, never on ".../session/auto", so
// the path is resolved first.
void SessionEvents::findOwnSession(BusNameOwner& logind)
{
    // The second lookup starts only from the failure callback of the first, so at most one path is
    // ever observed. Its own failure callback is empty, which ends the chain.
    askSessionPath(logind, QStringLiteral("GetSessionByPID"),
                   uint(QCoreApplication::applicationPid()), [this, &logind] {
                       // When this fails too, the session's lock is not followed.
                       askSessionPath(logind, QStringLiteral("GetSession"), QStringLiteral("auto"),
                                      [] {});
                   });
}

void SessionEvents::askSessionPath(BusNameOwner& logind, const QString& method,
                                   const QVariant& argument, std::function<void()> failed)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(logindService, logindPath, logindManager, method);
    call << argument;
    // The call returns at once. With no answer within 5000 ms the watcher finishes with an error,
    // so a silent service also leads to failed().
    auto* watcher = new QDBusPendingCallWatcher(m_systemBus.asyncCall(call, lookupTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, &logind, failed = std::move(failed)](QDBusPendingCallWatcher* reply) {
                // The watcher is still emitting finished here, so it is deleted later from the
                // event loop rather than directly.
                reply->deleteLater();
                // The typed reply also reports an error when the answer does not hold an object
                // path, so value() is read only for a real path.
                const QDBusPendingReply<QDBusObjectPath> session = *reply;
                if (session.isError())
                    failed();
                else
                    observeSession(session.value().path(), logind);
            });
}

// logind's Lock and Unlock only ask a locker to act, and many lockers never answer; LockedHint
// is what the session's locker reports, so it alone tells whether the screen is locked.
void SessionEvents::observeSession(const QString& sessionPath, BusNameOwner& logind)
{
    m_sessionPath = sessionPath;
    new OwnerSignal(
        m_systemBus, logind,
        {sessionPath, properties, QStringLiteral("PropertiesChanged"), QStringLiteral("sa{sv}as")},
        [this](const QVariantList& arguments) {
            if (arguments.value(0).toString() != logindSession)
                return;
            const QVariant hint =
                qdbus_cast<QVariantMap>(arguments.value(1)).value(QStringLiteral("LockedHint"));
            if (hint.typeId() != QMetaType::Bool)
                return;
            m_lockHintChanged = true;
            lockChanged(hint.toBool());
        },
        this);

    // A session locked before we started is locked for us too, unless a change came first.
    QDBusMessage get = QDBusMessage::createMethodCall(logindService, sessionPath, properties,
                                                      QStringLiteral("Get"));
    get << logindSession << QStringLiteral("LockedHint");
    auto* watcher = new QDBusPendingCallWatcher(m_systemBus.asyncCall(get, lookupTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* reply) {
                reply->deleteLater();
                const QDBusPendingReply<QDBusVariant> hint = *reply;
                if (!hint.isError() && !m_lockHintChanged && hint.value().variant().toBool())
                    lockChanged(true);
            });
}

// Repeats are not filtered: if a screen saver and logind both announce one lock, the handler is
// called twice with true and must accept that.
void SessionEvents::lockChanged(bool locked) const
{
    if (m_handlers.lockChanged)
        m_handlers.lockChanged(locked);
}
