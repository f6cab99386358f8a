#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>

// The unique name that owns a well-known bus name right now. Learnt without blocking: one
// asynchronous GetNameOwner, then every change the bus announces. Until the first answer
// nobody counts as the owner.
class BusNameOwner final : public QObject {
    Q_OBJECT

public:
    BusNameOwner(const QDBusConnection& bus, const QString& name, QObject* parent = nullptr);

    bool isOwner(const QString& sender) const { return !m_owner.isEmpty() && sender == m_owner; }

signals:
    // The owner we knew has left the name or been replaced.
    void ownerGone();
    // Someone owns the name now: the first answer found one, or a new one took it.
    void ownerFound();

private:
    void setOwner(const QString& owner);

    QDBusServiceWatcher m_watcher;
    QString m_owner;
};
