#include "ui/common/StartOnlyEnvironment.h"

#include <QGuiApplication>
#include <QWindow>

void StartOnlyEnvironment::set(const char* name, const QByteArray& value)
{
    if (qEnvironmentVariableIsSet(name))
        return;
    qputenv(name, value);
    m_set << QByteArray(name);
}

namespace {

const char* const updateDelay = "QT_QPA_UPDATE_IDLE_TIME";

} // namespace

void StartOnlyEnvironment::setForRestWindows()
{
    set("QT_XCB_NO_MITSHM", "1");
    set(updateDelay, "0");
}

void StartOnlyEnvironment::takeBack()
{
    if (m_set.contains(updateDelay) &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Qt reads the update delay at the first update a window asks for, not at its start:
        // one is asked for now, by a window never shown.
        QWindow window;
        window.create();
        window.requestUpdate();
    }
    for (const QByteArray& name : std::as_const(m_set))
        qunsetenv(name.constData());
    m_set.clear();
}
