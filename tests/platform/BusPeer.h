#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariantList>

// Another client on a bus, with a connection and a unique name of its own: it owns names and
// sends signals as a desktop service or a stranger would.
class BusPeer {
public:
    explicit BusPeer(const QString& address);
    ~BusPeer();
    BusPeer(const BusPeer&) = delete;
    BusPeer& operator=(const BusPeer&) = delete;

    QDBusConnection& bus() { return m_bus; }
    bool own(const QString& name);
    // Exports the object's slots at the path and takes the name, as a desktop service does.
    bool serve(QObject* object, const QString& path, const QString& name);
    void release(const QString& name);

    struct Signal {
        QString path;
        QString interface;
        QString member;
        QVariantList arguments;
    };
    // Returns once the bus has passed the signal on, so whatever anyone sends afterwards
    // reaches the listeners after it.
    void emitSignal(const Signal& signal);

private:
    QString m_name;
    QDBusConnection m_bus;
};

// Waits until the bus has handled everything this connection sent so far.
void settle(const QDBusConnection& bus);
