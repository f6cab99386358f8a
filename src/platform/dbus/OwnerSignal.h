#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>

class BusNameOwner;
class QDBusMessage;

// One D-Bus signal, taken only when it comes from the current owner of a well-known name; the
// same signal from any other client is dropped. The handler gets the signal's arguments, whose
// types the signature fixes.
class OwnerSignal final : public QObject {
    Q_OBJECT

public:
    struct Source {
        QString path;
        QString interface;
        QString member;
        QString signature;
    };

    OwnerSignal(QDBusConnection bus, const BusNameOwner& sender, const Source& source,
                std::function<void(const QVariantList&)> handler, QObject* parent = nullptr);

private slots:
    void deliver(const QDBusMessage& message);

private:
    const BusNameOwner& m_sender;
    std::function<void(const QVariantList&)> m_handler;
};
