/*
 * Answers the desktop notification calls on a private bus and records them for the tests. Notify
 * and the two ways of closing share the set of shown ids, which decides whether an id is reused
 * and whether a closing is announced. Replies can be held back to test callers that are still
 * waiting.
 */
#include "platform/FakeNotificationServer.h"

FakeNotificationServer::FakeNotificationServer(const QString& address)
    : m_peer(address)
{
    m_serving = m_peer.serve(this, objectPath, serviceName);
}

uint FakeNotificationServer::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                    const QString& summary, const QString& body,
                                    const QStringList& actions, const QVariantMap& hints,
                                    int expireTimeout)
{
    notifies.push_back(
        {appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
    // Ids start at 1. A first call with replacesId 0 gets 1, a call replacing 1 keeps 1, and once
    // 1 is closed, replacing it gives 2.
    const uint id = shown.contains(replacesId) ? replacesId : m_nextId++;
    shown.insert(id);
    if (holdReplies) {
        // Qt now sends no reply of its own and drops the return value, so the call is kept with
        // its id.
        setDelayedReply(true);
        m_held.emplace_back(message(), id);
    }
    return id;
}

void FakeNotificationServer::releaseReplies()
{
    holdReplies = false;
    for (const auto& [call, id] : std::exchange(m_held, {}))
        m_peer.bus().send(call.createReply(QVariant(id)));
}

void FakeNotificationServer::CloseNotification(uint id)
{
    closes << id;
    // Like real servers: closing announces it.
    if (shown.remove(id))
        announceClosed(id, 3);
}

void FakeNotificationServer::closeByItself(uint id)
{
    // An id that is not shown, or already closed, sends no signal.
    if (shown.remove(id))
        announceClosed(id, 2);
}

void FakeNotificationServer::announceClosed(uint id, uint reason)
{
    m_peer.emitSignal(
        {objectPath, serviceName, QStringLiteral("NotificationClosed"), {id, reason}});
}

QStringList FakeNotificationServer::GetCapabilities()
{
    ++capabilityRequests;
    // No reply ever follows, so the caller waits until its own timeout.
    if (!answerCapabilities)
        setDelayedReply(true);
    return {QStringLiteral("body")};
}

QString FakeNotificationServer::GetServerInformation(QString& vendor, QString& version,
                                                     QString& specVersion)
{
    vendor = QStringLiteral("Kovani tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake");
}
