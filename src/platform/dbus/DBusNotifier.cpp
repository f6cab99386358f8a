#include "platform/dbus/DBusNotifier.h"

#include "platform/dbus/BusNameOwner.h"
#include "platform/dbus/OwnerSignal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
constexpr int callTimeoutMs = 4000;
// Quitting waits for the server no longer than this.
constexpr int exitCallTimeoutMs = 1000;

QDBusMessage serverCall(const QString& method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

// Normal urgency, no sound of the server's own (the app plays its chime), and the app's
// desktop entry, by which servers group both kinds together.
QVariantMap hints()
{
    return {
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))},
        {QStringLiteral("desktop-entry"), QStringLiteral(KOVANI_APP_ID)},
        {QStringLiteral("category"), QStringLiteral("x-kovani.rest")},
        {QStringLiteral("suppress-sound"), true},
    };
}

} // namespace

DBusNotifier::DBusNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    m_server = new BusNameOwner(m_bus, service, this);
    // A new server knows nothing of the old one's ids; replacing or closing one of them there
    // could hit another application's notification.
    connect(m_server, &BusNameOwner::ownerGone, this, [this] {
        for (Slot& slot : m_slots)
            slot.id = 0;
    });
    new OwnerSignal(
        m_bus, *m_server,
        {path, interface, QStringLiteral("NotificationClosed"), QStringLiteral("uu")},
        [this](const QVariantList& arguments) { forget(arguments.value(0).toUInt()); }, this);
}

// The question is asked only to get some reply from the server. done runs whether it succeeds or
// fails.
void DBusNotifier::requestPermission(std::function<void()> done)
{
    askCapabilities([done = std::move(done)](bool) { done(); });
}

// Denied here means that no valid answer came: an error, a timeout after 4 seconds or no bus.
void DBusNotifier::fetchDenied(std::function<void(bool denied)> done)
{
    askCapabilities([done = std::move(done)](bool answered) { done(!answered); });
}

void DBusNotifier::post(ReminderKind kind, const QString& title, const QString& body)
{
    if (!m_server)
        return;
    Slot& slot = m_slots[kindIndex(kind)];
    if (slot.awaitingId)
        slot.next = Content{title, body};
    else
        send(kind, {title, body});
}

void DBusNotifier::withdraw(ReminderKind kind)
{
    if (!m_server)
        return;
    Slot& slot = m_slots[kindIndex(kind)];
    // Content still waiting is older than this withdrawal and must not appear after it.
    slot.next.reset();
    if (slot.awaitingId)
        slot.closeWhenKnown = true;
    else
        close(slot);
}

// The process ends next, and a call still queued then may never leave it, so each close waits
// for the server's answer. A Notify still unanswered has no id to close.
void DBusNotifier::withdrawAll()
{
    if (!m_server)
        return;
    for (Slot& slot : m_slots) {
        slot.next.reset();
        slot.closeWhenKnown = false;
        if (slot.id == 0)
            continue;
        QDBusMessage call = serverCall(QStringLiteral("CloseNotification"));
        call << std::exchange(slot.id, 0u);
        m_bus.call(call, QDBus::Block, exitCallTimeoutMs);
    }
}

void DBusNotifier::send(ReminderKind kind, const Content& content)
{
    Slot& slot = m_slots[kindIndex(kind)];
    QDBusMessage call = serverCall(QStringLiteral("Notify"));
    call << QStringLiteral("Kovani") << slot.id << QStringLiteral(KOVANI_APP_ID) << content.title
         << content.body << QStringList() << hints() << -1;
    slot.awaitingId = true;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, kind](QDBusPendingCallWatcher* reply) {
                reply->deleteLater();
                const QDBusPendingReply<uint> id = *reply;
                answered(kind, id.isError() ? std::nullopt : std::optional(id.value()));
            });
}

// A failed Notify leaves the earlier notification, if any, as the one to replace or close.
void DBusNotifier::answered(ReminderKind kind, std::optional<uint> id)
{
    Slot& slot = m_slots[kindIndex(kind)];
    slot.awaitingId = false;
    if (id)
        slot.id = *id;
    // Closing comes before sending. After post A, withdraw, post B, the answer to A closes A and
    // sets the id to 0, so B opens as a new notification. The other way round, B would be sent as
    // a replacement for A and then closed.
    if (std::exchange(slot.closeWhenKnown, false))
        close(slot);
    if (auto next = std::exchange(slot.next, std::nullopt))
        send(kind, *next);
}

void DBusNotifier::close(Slot& slot)
{
    if (slot.id == 0)
        return;
    QDBusMessage call = serverCall(QStringLiteral("CloseNotification"));
    // The id is zeroed as it is sent, so a later post can't try to replace a closed notification.
    call << std::exchange(slot.id, 0u);
    // Nothing to do with the answer: the notification is forgotten either way.
    m_bus.send(call);
}

void DBusNotifier::forget(uint id)
{
    for (Slot& slot : m_slots) {
        if (slot.id == id)
            slot.id = 0;
    }
}

void DBusNotifier::askCapabilities(std::function<void(bool answered)> done)
{
    if (!m_server) {
        // Queued so that done runs after the caller has returned, just as it does with a real
        // reply.
        QMetaObject::invokeMethod(
            this, [done = std::move(done)] { done(false); }, Qt::QueuedConnection);
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(serverCall(QStringLiteral("GetCapabilities")), callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [done = std::move(done)](QDBusPendingCallWatcher* reply) {
                reply->deleteLater();
                done(!QDBusPendingReply<QStringList>(*reply).isError());
            });
}
