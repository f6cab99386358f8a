#include "platform/autostart/AutostartEntry.h"

#include "engine/RegularFile.h"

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

// The program an Exec value starts: its first argument with the string escapes and the quoting
// undone and %% read as %.
QString execProgram(const QString& value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            unescaped += c;
            continue;
        }
        const QChar next = value.at(++i);
        unescaped += next == u's'   ? QChar(u' ')
                     : next == u'n' ? QChar(u'\n')
                     : next == u't' ? QChar(u'\t')
                     : next == u'r' ? QChar(u'\r')
                                    : next;
    }

    QString program;
    if (unescaped.startsWith(u'"')) {
        for (qsizetype i = 1; i < unescaped.size() && unescaped.at(i) != u'"'; ++i) {
            if (unescaped.at(i) == u'\\' && i + 1 < unescaped.size())
                ++i;
            program += unescaped.at(i);
        }
    } else {
        program = unescaped.section(u' ', 0, 0);
    }
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// Exec names its program by an absolute path or by a name looked up on the PATH.
bool startsAProgram(const QString& exec)
{
    const QString program = execProgram(exec);
    if (program.isEmpty())
        return false;
    const QFileInfo found(
        QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program));
    return found.isFile() && found.isExecutable();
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
    // An entry is a few hundred bytes; a FIFO or a huge file put there is none of ours.
    const std::optional<QByteArray> entry = RegularFile::read(m_path, qint64{64} * 1024);
    if (!entry)
        return Status::notRegistered;
    const QHash<QString, QString> keys = mainGroupKeys(*entry);
    const bool hidden = keys.value(QStringLiteral("Hidden")) == QLatin1String("true");
    const bool switchedOff =
        keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false");
    // An entry whose program has moved or gone starts nothing: it counts as off, and switching
    // it on writes it anew.
    if (startsAProgram(keys.value(QStringLiteral("Exec"))) && !hidden && !switchedOff)
        return Status::enabled;
    return Status::notRegistered;
}

QString AutostartEntry::location() const
{
    const QString home = QDir::homePath();
    if (m_folder.startsWith(home + u'/'))
        return u'~' + m_folder.mid(home.size());
    return m_folder;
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
