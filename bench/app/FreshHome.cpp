/*
 * Creates four folders inside a temporary directory and points HOME and the XDG variables of a
 * given environment at them. The constructor records success in m_valid, which a caller has to
 * check first: applyTo and settingsFile build their paths without looking at it.
 */
#include "FreshHome.h"

#include <QDir>
#include <QFile>

FreshHome::FreshHome()
{
    if (!m_dir.isValid())
        return;
    m_valid = true;
    for (const char* name : {"home", "config", "data", "runtime"})
        m_valid = m_valid && QDir().mkpath(folder(name));
    // The runtime folder must be the user's alone, or Qt refuses it.
    m_valid =
        m_valid && QFile::setPermissions(folder("runtime"),
                                         QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment FreshHome::applyTo(QProcessEnvironment environment) const
{
    environment.insert(QStringLiteral("HOME"), folder("home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder("config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder("data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                       folder("home") + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder("runtime"));
    return environment;
}

QString FreshHome::settingsFile() const
{
    // The constructor makes config but not the Kovani folder in it, so a writer has to create that
    // first.
    return folder("config") + QStringLiteral("/Kovani/Kovani.json");
}
