#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// An empty home for one launch: its own HOME, XDG config, data and runtime folders, so the
// program starts from no settings and meets no other instance.
class FreshHome {
public:
    FreshHome();

    bool isValid() const { return m_valid; }
    // The environment, with these folders in place of the user's.
    QProcessEnvironment applyTo(QProcessEnvironment environment) const;
    // Where Kovani keeps its settings in this home.
    QString settingsFile() const;
    // A file for the program's output.
    QString logFile() const { return m_dir.filePath(QStringLiteral("output.log")); }

private:
    QString folder(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
    bool m_valid = false;
};
