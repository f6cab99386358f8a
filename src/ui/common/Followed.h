#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <utility>

// An object a view-model follows, set from QML, and the connections made to it: following
// another drops them first. Null while none is followed, and once the object is gone.
template <typename Source>
class Followed {
public:
    Source* get() const { return m_source; }
    Source* operator->() const { return m_source; }
    Source& operator*() const { return *m_source; }
    explicit operator bool() const { return !m_source.isNull(); }

    // Follows this one instead; false, and nothing changes, when it is the one followed.
    bool follow(Source* source)
    {
        if (m_source == source)
            return false;
        for (const QMetaObject::Connection& connection : std::as_const(m_connections))
            QObject::disconnect(connection);
        m_connections.clear();
        m_source = source;
        return true;
    }
    // The same, with one signal of the new one connected.
    template <typename Signal, typename Receiver, typename Slot>
    bool follow(Source* source, Signal signal, const Receiver* receiver, Slot slot)
    {
        if (!follow(source))
            return false;
        if (source)
            keep(QObject::connect(source, signal, receiver, std::move(slot)));
        return true;
    }
    // A connection to the object followed, dropped with it.
    void keep(const QMetaObject::Connection& connection) { m_connections << connection; }

private:
    QPointer<Source> m_source;
    QList<QMetaObject::Connection> m_connections;
};
