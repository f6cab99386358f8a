/*
 * Plays the desktop portal on a test's bus, as far as a client needs it to register global
 * shortcuts. Calls reach handleMessage(), which notes what was asked and answers the way portals
 * do: a method reply naming a request, then a Response signal on that request's path. A test sets
 * offersShortcuts and responseCode before the client calls, and reads the recorded lists
 * afterwards. The object is on the bus from construction, but clients find it by its service name
 * only between start() and leave().
 */
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QList>
#include <QVariantMap>

inline const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// The session handle given out whatever the caller's own bus name is, so a client has to use the
// handle it is sent.
inline const QString sessionPath =
    QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/kovani");

// One entry of the portal's shortcut list, an id with its options. Equality takes in the options,
// so a surplus or missing one makes a comparison fail.
struct Shortcut {
    QString id;
    QVariantMap options;
    bool operator==(const Shortcut&) const = default;
};

inline QList<Shortcut> shortcutsIn(const QVariant& value)
{
    QList<Shortcut> shortcuts;
    // Has to be const: QDBusArgument overloads beginStructure() and its like, and the const
    // versions read while the others write.
    const auto argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        Shortcut shortcut;
        argument.beginStructure();
        argument >> shortcut.id >> shortcut.options;
        argument.endStructure();
        shortcuts << shortcut;
    }
    argument.endArray();
    return shortcuts;
}

// The desktop's portal, as far as global shortcuts go: it answers every request at once (or
// refuses it when told to), remembers what it was asked, and sends activations on demand.
class FakePortal : public QDBusVirtualObject {
public:
    // A connection of its own makes the portal a separate peer on the bus. Qt keeps connections by
    // name, and the destructor closes this one under the same name, so one fake portal can exist
    // at a time in a process.
    explicit FakePortal(const QString& address)
        : bus(QDBusConnection::connectToBus(address, QStringLiteral("portal")))
    {
        bus.registerVirtualObject(portalPath, this);
    }
    ~FakePortal() override { QDBusConnection::disconnectFromBus(QStringLiteral("portal")); }

    // False when the name could not be had, for instance because another owner holds it.
    bool start() { return bus.registerService(portalService); }
    // Gives up the name only. The connection and the object stay, so clients see the service lose
    // its owner.
    void leave() { bus.unregisterService(portalService); }

    // Sends the signal for whatever session and id it is given, bound or not, so a test can also
    // try activations that are not meant for the client.
    void activate(const QString& session, const QString& id) const
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(0)
               << QVariantMap();
        bus.send(signal);
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // A property query, answered with 1 whichever property is asked for. The inner
        // QDBusVariant is needed because Get returns a variant, not a bare number.
        if (message.member() == u"Get") {
            if (!offersShortcuts)
                connection.send(message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                    QStringLiteral("no such interface")));
            else
                connection.send(message.createReply(QVariant::fromValue(QDBusVariant(1u))));
            return true;
        }
        QVariantMap options;
        if (message.member() == u"CreateSession") {
            // A map argument arrives still marshalled as a QDBusArgument, so it has to be cast,
            // not merely converted.
            options = qdbus_cast<QVariantMap>(message.arguments().value(0));
            created << options;
            createdShortcuts << shortcutsIn(options.value(QStringLiteral("shortcuts")));
            answer(message, connection, options, {{QStringLiteral("session_handle"), sessionPath}});
            return true;
        }
        if (message.member() == u"BindShortcuts") {
            // The arguments go by position: the session first, the shortcuts second, the options
            // fourth. The third is not looked at.
            const QVariantList arguments = message.arguments();
            boundSession = arguments.value(0).value<QDBusObjectPath>().path();
            boundShortcuts << shortcutsIn(arguments.value(1));
            options = qdbus_cast<QVariantMap>(arguments.value(3));
            answer(message, connection, options, {});
            return true;
        }
        // Not handled: QtDBus then answers the caller with an error of its own.
        return false;
    }
    QString introspect(const QString& /*path*/) const override { return {}; }

    QDBusConnection bus;
    bool offersShortcuts = true;
    // Sent in every Response. 0 means success, anything else that the request was refused or
    // cancelled.
    uint responseCode = 0;
    QList<QVariantMap> created;
    QList<QList<Shortcut>> createdShortcuts;
    QList<QList<Shortcut>> boundShortcuts;
    QString boundSession;

private:
    // The reply names the request; its Response follows on the request's path.
    void answer(const QDBusMessage& message, const QDBusConnection& connection,
                const QVariantMap& options, const QVariantMap& results) const
    {
        // The request path follows from the caller and its token: for :1.5 with the token abc it
        // ends in /request/1_5/abc. A client can work it out beforehand and listen for the
        // Response before it calls.
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString request = portalPath + QStringLiteral("/request/") + sender + u'/' +
                                options.value(QStringLiteral("handle_token")).toString();
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response = QDBusMessage::createSignal(
            request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        response << responseCode << results;
        connection.send(response);
    }
};
