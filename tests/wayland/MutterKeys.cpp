// Types keys through mutter's remote desktop service: kovani_mutter_keys DELAY_MS KEYCODE...
// (Linux evdev codes), each pressed and released, DELAY_MS apart.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QThread>

#include <cstdio>

namespace {

// Serves as both the bus name and the interface name, and with ".Session" appended it names the
// interface of the session object.
const QString service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");

// Any reply that is not a D-Bus error counts as success, whatever it carries; on an error the
// message goes to stderr and the caller decides how to end.
bool succeeded(const QDBusMessage& reply, const char* what)
{
    if (reply.type() != QDBusMessage::ErrorMessage)
        return true;
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(reply.errorMessage()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: %s DELAY_MS KEYCODE...\n", argv[0]);
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusInterface desktop(service, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), service,
                           bus);
    const QDBusReply<QDBusObjectPath> created = desktop.call(QStringLiteral("CreateSession"));
    if (!created.isValid()) {
        std::fprintf(stderr, "CreateSession: %s\n", qPrintable(created.error().message()));
        return 1;
    }
    // The session's object path is known only from the CreateSession reply, so that reply has to
    // be checked first.
    QDBusInterface session(service, created.value().path(), service + QStringLiteral(".Session"),
                           bus);
    if (!succeeded(session.call(QStringLiteral("Start")), "Start"))
        return 1;
    // Text that is not a number gives 0 here, as it does for the key codes below.
    const unsigned long delay = arguments[1].toULong();
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        // The wait comes before the first key too. With a delay of 100, one press follows the
        // previous one by at least 160 ms: 30 after the press, 30 after the release, then 100.
        QThread::msleep(delay);
        const uint key = arguments[i].toUInt();
        for (const bool pressed : {true, false}) {
            if (!succeeded(session.call(QStringLiteral("NotifyKeyboardKeycode"), key, pressed),
                           "NotifyKeyboardKeycode"))
                return 1;
            QThread::msleep(30);
        }
    }
    session.call(QStringLiteral("Stop"));
    return 0;
}
