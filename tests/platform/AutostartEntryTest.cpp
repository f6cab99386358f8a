/*
 * Checks how an AutostartEntry writes, reads, takes over and removes the desktop file that starts
 * the program at login, and how AppModel reports the result. The tests give the entry a temporary
 * configuration folder, act through setEnabled or put a file in place by hand, then compare
 * status() with what is on disk. The helpers read the file back independently of the code under
 * test: entryKeys undoes the escaping of values, and execArguments then undoes the quoting of
 * Exec. Their order matters, because Exec is wrapped in both layers.
 */
#include "platform/autostart/AutostartEntry.h"

#include "support/ModelRig.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <sys/stat.h>

namespace {

// A string value as the Desktop Entry format stores it, with \s, \n, \t, \r and \\ undone.
QString unescapeValue(const QString& raw)
{
    // An escape uses up both of its characters at once, so \\s becomes a backslash followed by an
    // s, not a backslash followed by a space. A lone backslash at the very end has nothing to
    // escape and is kept.
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != u'\\' || i + 1 == raw.size()) {
            value += raw.at(i);
            continue;
        }
        const QChar next = raw.at(++i);
        value += next == u's'   ? QChar(u' ')
                 : next == u'n' ? QChar(u'\n')
                 : next == u't' ? QChar(u'\t')
                 : next == u'r' ? QChar(u'\r')
                                : next;
    }
    return value;
}

// The keys of the file's [Desktop Entry] group, values unescaped.
QHash<QString, QString> entryKeys(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> keys;
    bool inEntry = false;
    // Only the first equals sign separates key from value, so Exec=/a=b gives /a=b. A repeated key
    // overwrites the earlier one, which means a line break leaking out of a value could show up as
    // a different Exec.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.contains(u'=') && !line.startsWith(u'#'))
            keys.insert(line.section(u'=', 0, 0), unescapeValue(line.section(u'=', 1)));
    }
    return keys;
}

// Exec split into its arguments as a launcher following the Desktop Entry rules does: quoting
// undone, then %% read as %. Empty when the value breaks the rules: a reserved character
// outside quotes, an escape not allowed inside them, an open quote, or any field code.
std::optional<QStringList> execArguments(const QString& exec)
{
    // The space is left out because it separates arguments, and the percent sign because the
    // second pass below deals with it.
    const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
    QStringList quotedArguments;
    QString current;
    bool inQuotes = false;
    // Kept apart from current being empty: a quoted empty string is an argument too, while a run
    // of spaces adds none.
    bool hasArgument = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\') {
                // Inside quotes a backslash may only stand before a double quote, a backtick, a
                // dollar sign or another backslash. Before anything else, or at the end, it makes
                // the whole value invalid.
                if (i + 1 == exec.size() || !QStringLiteral("\"`$\\").contains(exec.at(i + 1)))
                    return std::nullopt;
                current += exec.at(++i);
            } else {
                current += c;
            }
        } else if (c == u' ') {
            if (hasArgument)
                quotedArguments << current;
            current.clear();
            hasArgument = false;
        } else if (c == u'"') {
            inQuotes = true;
            hasArgument = true;
        } else if (reserved.contains(c)) {
            return std::nullopt;
        } else {
            current += c;
            hasArgument = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (hasArgument)
        quotedArguments << current;

    // Percent signs are handled only after the quoting is gone, so they count the same inside and
    // outside quotes. 100%% becomes 100%, while %f or a percent sign at the end rejects the value.
    QStringList arguments;
    for (const QString& argument : quotedArguments) {
        QString expanded;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument.at(i) != u'%') {
                expanded += argument.at(i);
            } else if (i + 1 < argument.size() && argument.at(i + 1) == u'%') {
                expanded += u'%';
                ++i;
            } else {
                return std::nullopt;
            }
        }
        arguments << expanded;
    }
    return arguments;
}

// A program that is there: the test itself.
QString existingProgram()
{
    // Needs the application object, which the main function at the end creates before any test or
    // data function runs.
    return QCoreApplication::applicationFilePath();
}

// Creates the folders above the file as well. A failing QVERIFY marks the test as failed but
// returns only from this helper, so the calling test still runs on.
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

// Qt Test calls a slot ending in _data first to fill a table, then runs the slot it is named after
// once for each row.
class AutostartEntryTest : public QObject {
    Q_OBJECT

private slots:
    void writesAndRemovesTheEntry();
    void startsExactlyTheProgram_data();
    void startsExactlyTheProgram();
    void readsTheStateFromTheFile_data();
    void readsTheStateFromTheFile();
    void takesOverTheOlderEntry_data();
    void takesOverTheOlderEntry();
    void failsWhereItCannotChange_data();
    void failsWhereItCannotChange();
    void modelShowsTheOutcome_data();
    void modelShowsTheOutcome();
    void staleEntryIsOffUntilSwitchedOn();
    void fifoEntryIsOffWithoutBlocking();
};

void AutostartEntryTest::writesAndRemovesTheEntry()
{
    QTemporaryDir config;
    AutostartEntry entry(config.path(), existingProgram());
    QCOMPARE(entry.path(), config.filePath(QStringLiteral("autostart/org.kovani.kovani.desktop")));
    // No file has been written yet, and a missing one counts as not registered rather than as an
    // error.
    QCOMPARE(entry.status(), LoginItem::Status::notRegistered);

    QVERIFY(entry.setEnabled(true));
    QCOMPARE(entry.status(), LoginItem::Status::enabled);
    const QHash<QString, QString> keys = entryKeys(entry.path());
    QCOMPARE(keys.value("Type"), "Application");
    QCOMPARE(keys.value("Name"), "Kovani");
    QVERIFY(!keys.value("Comment").isEmpty());
    QCOMPARE(keys.value("Icon"), "org.kovani.kovani");
    QCOMPARE(keys.value("Terminal"), "false");
    QCOMPARE(keys.value("X-GNOME-Autostart-enabled"), "true");
    // An Exec that breaks the quoting rules comes back as no value, which is unequal to any list,
    // so this checks the validity as well as the path.
    QCOMPARE(execArguments(keys.value("Exec")), QStringList{existingProgram()});

    // Writing again replaces the entry.
    QVERIFY(entry.setEnabled(true));
    QCOMPARE(entry.status(), LoginItem::Status::enabled);

    QVERIFY(entry.setEnabled(false));
    QVERIFY(!QFile::exists(entry.path()));
    QCOMPARE(entry.status(), LoginItem::Status::notRegistered);
    // Switching off what is already off counts as success.
    QVERIFY(entry.setEnabled(false));
}

void AutostartEntryTest::startsExactlyTheProgram_data()
{
    QTest::addColumn<QString>("program");

    // Each row is one program path, however much it looks like a command line. Here --help belongs
    // to the file name and must not come back as a second argument.
    QTest::newRow("spaces") << "/opt/Kovani App/bin/kovani --help";
    QTest::newRow("double quote") << "/opt/say \"hi\"/kovani";
    QTest::newRow("single quote") << "/home/o'neil/kovani";
    QTest::newRow("dollar and backtick") << "/opt/$HOME/`id`/kovani";
    // A percent sign has to be doubled in the file: execArguments rejects a bare %f and gives back
    // %f only from %%f.
    QTest::newRow("percent and field codes") << "/opt/100%/kovani %f %U %%";
    // A backslash passes through both layers. Four in the file become two in unescapeValue and one
    // in execArguments. The last one stands right before the closing quote, where too little
    // escaping would leave the quote open.
    QTest::newRow("backslashes") << R"(/opt/back\slash/\\kovani\)";
    QTest::newRow("shell characters") << "/opt/a;b&c|d>e<f~g*h?i#j(k)/kovani";
    // Written raw, the line break would end the value and start a second Exec line that launches
    // something else.
    QTest::newRow("line break and tab") << "/opt/one\nExec=/bin/false\ttwo/kovani";
    QTest::newRow("non-ASCII") << "/home/岚舟/kovani";
}

void AutostartEntryTest::startsExactlyTheProgram()
{
    QFETCH(QString, program);

    QTemporaryDir config;
    AutostartEntry entry(config.path(), program);
    // The program in these rows need not exist: an entry is written for any absolute path, and
    // only the Exec line is compared.
    QVERIFY(entry.setEnabled(true));
    QCOMPARE(execArguments(entryKeys(entry.path()).value("Exec")), QStringList{program});

    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    // The comparison above has already run, so a machine without the validator skips only this
    // second opinion.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    QProcess validate;
    validate.start(validator, {entry.path()});
    QVERIFY(validate.waitForFinished());
    const QByteArray complaints =
        validate.readAllStandardOutput() + validate.readAllStandardError();
    // Any output fails the row, even when the exit code is 0.
    QVERIFY2(validate.exitCode() == 0 && complaints.isEmpty(), complaints.constData());
}

void AutostartEntryTest::readsTheStateFromTheFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("enabled");

    const QByteArray program = existingProgram().toUtf8();
    const QByteArray head =
        "[Desktop Entry]\nType=Application\nName=Kovani\nExec=" + program + "\n";
    QTest::newRow("plain entry") << head << true;
    QTest::newRow("hidden") << head + "Hidden=true\n" << false;
    QTest::newRow("switched off in GNOME") << head + "X-GNOME-Autostart-enabled=false\n" << false;
    // A reader that compared the raw line with Hidden=true would miss this one and report the
    // entry as on.
    QTest::newRow("spaces around the equals sign") << head + "Hidden = true\n" << false;
    QTest::newRow("not hidden") << head + "Hidden=false\nX-GNOME-Autostart-enabled=true\n" << true;
    QTest::newRow("commented out") << head + "# Hidden=true\n#X-GNOME-Autostart-enabled=false\n"
                                   << true;
    // Keys count only inside [Desktop Entry]. The same two keys in a later group must not switch
    // the entry off.
    QTest::newRow("in another group")
        << head + "\n[Desktop Action Quit]\nHidden=true\nX-GNOME-Autostart-enabled=false\n"
        << true;
    // The reverse case: a group in front must not keep the reader from finding the entry group and
    // the key that switches it off.
    QTest::newRow("another group first")
        << "[Other]\nName=x\n\n" + head + "X-GNOME-Autostart-enabled=false\n"
        << false;
    // Hidden[de] is a different key from Hidden, so it has no say here.
    QTest::newRow("localized key only") << head + "Hidden[de]=true\n" << true;
    QTest::newRow("no entry group") << QByteArray("[Other]\nName=Kovani\n") << false;
    QTest::newRow("empty file") << QByteArray() << false;

    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=Kovani\nExec=";
    // Only the first argument decides whether the program is there; the quotes, the option and the
    // field code must not get in the way.
    QTest::newRow("program quoted, with arguments") << entry + '"' + program + "\" --minimized %U\n"
                                                    << true;
    // A bare name is looked up on the PATH. The row also shows that an entry naming a program
    // other than this one still counts as on.
    QTest::newRow("program found on the PATH") << entry + "sh -c true\n" << true;
    QTest::newRow("program moved away") << entry + "/nonexistent/bin/kovani\n" << false;
    QTest::newRow("quoted program moved away") << entry + "\"/nonexistent/my apps/kovani\"\n"
                                               << false;
    QTest::newRow("program not on the PATH") << entry + "kovani-nonexistent\n" << false;
    // The file exists but may not be executed, so existence alone is not enough.
    QTest::newRow("a file that is no program") << entry + "/etc/passwd\n" << false;
    // A folder usually carries execute permission too, so the check has to ask for a regular file
    // as well.
    QTest::newRow("a folder") << entry + "/tmp\n" << false;
    QTest::newRow("no Exec") << QByteArray("[Desktop Entry]\nType=Application\nName=Kovani\n")
                             << false;
}

void AutostartEntryTest::readsTheStateFromTheFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, enabled);

    QTemporaryDir config;
    AutostartEntry entry(config.path(), existingProgram());
    // Written after the entry object was made, so the status cannot come from something read in
    // the constructor.
    writeFile(entry.path(), contents);
    QCOMPARE(entry.status(),
             enabled ? LoginItem::Status::enabled : LoginItem::Status::notRegistered);
}

void AutostartEntryTest::fifoEntryIsOffWithoutBlocking()
{
    QTemporaryDir config;
    AutostartEntry entry(config.path(), existingProgram());
    // mkfifo does not create the folders above its path.
    QVERIFY(QDir().mkpath(QFileInfo(entry.path()).absolutePath()));
    QVERIFY(::mkfifo(QFile::encodeName(entry.path()).constData(), 0600) == 0);
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here. A status that simply opened the path would hang the test.
    QCOMPARE(entry.status(), LoginItem::Status::notRegistered);
}

void AutostartEntryTest::takesOverTheOlderEntry_data()
{
    QTest::addColumn<QByteArray>("older");
    QTest::addColumn<QByteArray>("newer");
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<LoginItem::Status>("status");

    const QByteArray on =
        "[Desktop Entry]\nType=Application\nExec=" + existingProgram().toUtf8() + "\n";
    // The same entry with the switch turned off, so the rows can tell whether the user's choice
    // survives the move to the new name.
    const QByteArray off = on + "X-GNOME-Autostart-enabled=false\n";
    QTest::newRow("on") << on << QByteArray() << on << LoginItem::Status::enabled;
    QTest::newRow("switched off") << off << QByteArray() << off << LoginItem::Status::notRegistered;
    // With both files there the newer one wins: its off state stays, and the older file goes
    // although it says on.
    QTest::newRow("beside a newer one") << on << off << off << LoginItem::Status::notRegistered;
}

void AutostartEntryTest::takesOverTheOlderEntry()
{
    QFETCH(QByteArray, older);
    QFETCH(QByteArray, newer);
    QFETCH(QByteArray, kept);
    QFETCH(LoginItem::Status, status);

    QTemporaryDir config;
    const QString olderPath = config.filePath(QStringLiteral("autostart/kovani.desktop"));
    writeFile(olderPath, older);
    const QString newerPath =
        config.filePath(QStringLiteral("autostart/org.kovani.kovani.desktop"));
    // An empty column stands for no newer file at all, not for an empty one.
    if (!newer.isEmpty())
        writeFile(newerPath, newer);

    // The constructor alone does the takeover. Its program differs from the one in the older file,
    // so identical bytes afterwards show that the entry was carried over and not written anew. The
    // status then follows the program named in the file.
    AutostartEntry entry(config.path(), QStringLiteral("/usr/bin/kovani"));
    QVERIFY(!QFile::exists(olderPath));
    QFile file(newerPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kept);
    QCOMPARE(entry.status(), status);
}

void AutostartEntryTest::failsWhereItCannotChange_data()
{
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("on");

    // Permissions don't stop root, so the folders are made impossible instead.
    QTest::newRow("configuration folder is a file") << "file"
                                                    << "/usr/bin/kovani" << true;
    QTest::newRow("entry is a folder") << "folder"
                                       << "/usr/bin/kovani" << true;
    QTest::newRow("entry folder cannot be removed") << "folder"
                                                    << "/usr/bin/kovani" << false;
    // The folder is left usable in this row, so the relative path is the only reason to fail.
    QTest::newRow("program path not absolute") << "empty"
                                               << "kovani" << true;
}

void AutostartEntryTest::failsWhereItCannotChange()
{
    QFETCH(QString, configHome);
    QFETCH(QString, program);
    QFETCH(bool, on);

    QTemporaryDir root;
    QString home = root.path();
    if (configHome == QLatin1String("file")) {
        home = root.filePath("config");
        writeFile(home, "not a folder");
    } else if (configHome == QLatin1String("folder")) {
        // The helper creates the folders above keep, which turns the entry's own path into a
        // folder. The file inside keeps it from being empty, so a plain removal fails as well.
        writeFile(root.filePath("autostart/org.kovani.kovani.desktop/keep"), "in the way");
    }
    AutostartEntry entry(home, program);
    QVERIFY(!entry.setEnabled(on));
    // A failed change must not leave the entry looking switched on.
    QCOMPARE(entry.status(), LoginItem::Status::notRegistered);
}

void AutostartEntryTest::modelShowsTheOutcome_data()
{
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("named");

    // A path below the home folder is shown shortened with a tilde. ROOT stands for the temporary
    // folder, whose name is known only once the test runs.
    QTest::newRow("below the home folder") << "home/settings"
                                           << "~/settings/autostart";
    QTest::newRow("elsewhere") << "elsewhere"
                               << "ROOT/elsewhere/autostart";
}

void AutostartEntryTest::modelShowsTheOutcome()
{
    QFETCH(QString, configHome);
    QFETCH(QString, named);

    QTemporaryDir root;
    const QByteArray home = qgetenv("HOME");
    // With the home folder at ROOT/home, the first row's ROOT/home/settings lies below it and the
    // second row's ROOT/elsewhere does not.
    qputenv("HOME", root.filePath("home").toUtf8());
    // Also runs when a failing check returns early, so later tests get the real home folder back.
    const auto restoreHome = qScopeGuard([&home] { qputenv("HOME", home); });
    writeFile(root.filePath(configHome), "not a folder");
    // The model is handed a pointer to the entry, so the entry is declared before the rig and
    // outlives it.
    AutostartEntry blocked(root.filePath(configHome), existingProgram());
    ModelRig fixture;
    AppModel& model = fixture.make(EngineServices{.loginItem = &blocked});

    model.setLaunchAtLogin(true);
    QVERIFY(!model.launchAtLoginOn());
    QCOMPARE(model.launchAtLoginMessage(),
             QStringLiteral("The login item could not be changed. Make sure %1 can be written "
                            "and try again.")
                 .arg(named.replace(QStringLiteral("ROOT"), root.path())));
    // A language change re-reads the state and passes no failure, so the message goes.
    model.setLanguageChoice(LanguageChoice::zh);
    QVERIFY(!model.launchAtLoginOn());
    QCOMPARE(model.launchAtLoginMessage(), std::nullopt);

    // The counterpart with a folder that can be created: the switch follows the file in both
    // directions and no message appears.
    AutostartEntry writable(root.filePath("config"), existingProgram());
    ModelRig second;
    AppModel& working = second.make(EngineServices{.loginItem = &writable});
    working.setLaunchAtLogin(true);
    QVERIFY(working.launchAtLoginOn());
    QCOMPARE(working.launchAtLoginMessage(), std::nullopt);
    QVERIFY(QFile::exists(writable.path()));
    working.setLaunchAtLogin(false);
    QVERIFY(!working.launchAtLoginOn());
    QVERIFY(!QFile::exists(writable.path()));
}

// An entry left by a copy of the program that has since moved shows as off, and switching it
// on writes it for this copy.
void AutostartEntryTest::staleEntryIsOffUntilSwitchedOn()
{
    QTemporaryDir config;
    AutostartEntry entry(config.path(), existingProgram());
    writeFile(entry.path(),
              "[Desktop Entry]\nType=Application\nName=Kovani\nExec=/nonexistent/kovani\n");
    ModelRig fixture;
    AppModel& model = fixture.make(EngineServices{.loginItem = &entry});
    // The model reads the state of the stale file here, before anything is switched.
    model.refreshSystemStatus();
    QVERIFY(!model.launchAtLoginOn());

    model.setLaunchAtLogin(true);
    QVERIFY(model.launchAtLoginOn());
    QCOMPARE(execArguments(entryKeys(entry.path()).value("Exec")), QStringList{existingProgram()});
}

// Creates a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(AutostartEntryTest)
#include "AutostartEntryTest.moc"
