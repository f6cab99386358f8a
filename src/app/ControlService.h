#pragma once

#include "engine/ReminderKind.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QVariantMap>

#include <functional>

class AppModel;

// Kovani on the session bus, for scripts, the command line and desktops' shortcut settings:
// the name is the application id, the object /org/kovani/kovani, the interface of the same
// name. The session bus lets only the same user call it. A refused call answers a D-Bus error
// with a message for a person (org.kovani.kovani.Error.InvalidArgument, .NoRest, .NotAllowed).
//
// The read-only State property (ControlState) is announced with PropertiesChanged at most once
// a second, on the model's tick: when something changes other than counts running down, and
// every second the counts change while a program that called Follow is on the bus. Sending a
// message every second for nobody would double what Kovani costs while idle.
class ControlService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kovani.kovani")
    Q_PROPERTY(QVariantMap State READ state)

public:
    struct Actions {
        std::function<void()> openPanel;
        std::function<void()> openSettings;
        std::function<void()> quit;
    };

    static const QString objectPath;
    static const QString interfaceName;

    ControlService(AppModel& model, Actions actions, QObject* parent = nullptr);

    // Exports the object and takes the service name; false when the bus refused either (another
    // instance on this bus holds the name).
    bool publish(QDBusConnection connection, const QString& serviceName);

    QVariantMap state() const;

public slots:
    // A held rest of the kind ("eyes" or "stand"), or with "" of the kind the shortcut starts.
    void Rest(const QString& kind);
    // Ends the open rests as their Done button would.
    void Done();
    // Postpones the open rests by 5 minutes, as Escape would.
    void Later();
    // Pauses every reminder for 15 to 120 minutes.
    void Pause(int minutes);
    void Resume();
    void OpenPanel() const;
    void OpenSettings() const;
    void Quit() const;
    // Announces the running counts every second until the caller leaves the bus.
    void Follow();

private:
    void noteChange();
    void announce();
    void refuse(const char* error, const QString& message);
    // Acts on each open rest that allows it; refused when no rest is open, or when none does.
    void actOnOpenRests(const std::function<bool(ReminderKind)>& allows,
                        const std::function<void(ReminderKind)>& act, const QString& notAllowed);

    AppModel& m_model;
    Actions m_actions;
    QDBusConnection m_connection{QString()};
    QVariantMap m_announced;
    QVariantMap m_announcedSettled;
    QDBusServiceWatcher m_followers;
    double m_announcedAt = -1e300;
    bool m_published = false;
};
