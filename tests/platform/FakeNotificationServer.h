#pragma once

#include "platform/BusPeer.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <vector>

// A notification server of the test's own on its own connection: it records every call, answers
// Notify with increasing ids (a known replaces_id keeps its id), and on request holds its
// answers back or never answers GetCapabilities.
class FakeNotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notify {
        QString appName;
        uint replacesId;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout;
    };

    explicit FakeNotificationServer(const QString& address);

    bool isServing() const { return m_serving; }
    // Answers every held Notify and, from then on, answers at once.
    void releaseReplies();
    // The server closes a notification by itself, as when the user dismisses it.
    void closeByItself(uint id);

    bool holdReplies = false;
    bool answerCapabilities = true;
    std::vector<Notify> notifies;
    QList<uint> closes;
    QSet<uint> shown;
    int capabilityRequests = 0;

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

private:
    // The service's name is also its interface's.
    static inline const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

    void announceClosed(uint id, uint reason);

    BusPeer m_peer;
    bool m_serving = false;
    uint m_nextId = 1;
    std::vector<std::pair<QDBusMessage, uint>> m_held;
};
