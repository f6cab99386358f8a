#include "ui/common/StartOnlyEnvironment.h"

#include <QtGlobal>

void StartOnlyEnvironment::set(const char* name, const QByteArray& value)
{
    if (qEnvironmentVariableIsSet(name))
        return;
    qputenv(name, value);
    m_set << QByteArray(name);
}

void StartOnlyEnvironment::setForRestWindows()
{
    set("QT_XCB_NO_MITSHM", "1");
}

void StartOnlyEnvironment::takeBack()
{
    for (const QByteArray& name : std::as_const(m_set))
        qunsetenv(name.constData());
    m_set.clear();
}
