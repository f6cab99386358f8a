#pragma once

#include <QMap>
#include <QObject>

// Mutter's idle monitor as a client sees it: watches by id, an idle time the test sets. The
// test fires the watches itself.
class FakeIdleMonitor final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

public:
    // Each watch's interval in milliseconds; user-active watches have none.
    QMap<uint, quint64> idleWatches;
    QList<uint> activeWatches;
    quint64 idleTimeMs = 0;

public slots:
    quint64 GetIdletime() const { return idleTimeMs; }
    uint AddIdleWatch(quint64 interval)
    {
        idleWatches.insert(++m_lastWatch, interval);
        return m_lastWatch;
    }
    uint AddUserActiveWatch()
    {
        activeWatches << ++m_lastWatch;
        return m_lastWatch;
    }
    void RemoveWatch(uint id)
    {
        idleWatches.remove(id);
        activeWatches.removeAll(id);
    }

private:
    uint m_lastWatch = 0;
};
