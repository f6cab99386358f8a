#pragma once

#include <QObject>

// One logind session object, as far as its lock goes: the LockedHint property.
class FakeLogindSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool LockedHint READ lockedHint)

public:
    using QObject::QObject;

    bool lockedHint() const { return m_locked; }
    void setLockedHint(bool locked) { m_locked = locked; }

private:
    bool m_locked = false;
};
