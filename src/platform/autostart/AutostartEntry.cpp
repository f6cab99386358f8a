#include "platform/autostart/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString mainGroup = QStringLiteral("Desktop Entry");

// The program as one quoted argument of Exec. Inside the quotes ", `, $ and \ take a backslash;
// % is doubled so nothing in the path reads as a field code. Then the escapes every string
// value takes: a backslash doubles again, and line breaks and tabs become \n, \r and \t, so the
// path can neither end the line nor add arguments.
QString execValue(const QString& program)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        else if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';

    QString escaped;
    for (const QChar c : quoted) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else
            escaped += c;
    }
    return escaped;
}

// The keys of the [Desktop Entry] group; other groups and comments don't count.
QHash<QString, QString> mainGroupKeys(const QByteArray& contents)
{
    QHash<QString, QString> keys;
    QString group;
    for (const QString& rawLine : QString::fromUtf8(contents).split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (group == mainGroup && equals > 0)
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

} // namespace

AutostartEntry::AutostartEntry(const QString& configHome, QString program)
    : m_folder(configHome + QStringLiteral("/autostart"))
    , m_path(m_folder + QStringLiteral("/" KOVANI_APP_ID ".desktop"))
    , m_program(std::move(program))
{
    moveOlderEntry();
}

// Earlier versions named the entry "kovani.desktop". It is moved as it is, so whatever the user
// chose in it stays; beside an entry under the new name it would only start Kovani twice.
void AutostartEntry::moveOlderEntry() const
{
    const QString older = m_folder + QStringLiteral("/kovani.desktop");
    if (!QFileInfo(older).isFile())
        return;
    if (QFileInfo::exists(m_path))
        QFile::remove(older);
    else
        QFile::rename(older, m_path);
}

QString AutostartEntry::defaultConfigHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

LoginItem::Status AutostartEntry::status() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::notRegistered;
    const QHash<QString, QString> keys = mainGroupKeys(file.readAll());
    const bool hidden = keys.value(QStringLiteral("Hidden")) == QLatin1String("true");
    const bool switchedOff =
        keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false");
    // Without a [Desktop Entry] group the file is no entry a session would start.
    if (!keys.isEmpty() && !hidden && !switchedOff)
        return Status::enabled;
    return Status::notRegistered;
}

bool AutostartEntry::setEnabled(bool on)
{
    if (on)
        return write();
    return QFile::remove(m_path) || !QFileInfo::exists(m_path);
}

bool AutostartEntry::write() const
{
    if (!QFileInfo(m_program).isAbsolute() || !QDir().mkpath(m_folder))
        return false;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Kovani\n"
                                         "Comment=A calm break reminder for the tray\n"
                                         "Exec=") +
                          execValue(m_program) +
                          QStringLiteral("\n"
                                         "Icon=" KOVANI_APP_ID "\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n");
    QSaveFile file(m_path);
    return file.open(QIODevice::WriteOnly) && file.write(entry.toUtf8()) >= 0 && file.commit();
}
