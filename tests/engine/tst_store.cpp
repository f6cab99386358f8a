/*
 * Tests how settings reach the disk and come back, using real files in temporary folders. Most
 * tests first prepare what lies at the settings path, then build the model, because the file is
 * read at that point. They then check the model's values, the stored snapshot and the names left
 * in the folder. The last of these matters as much as the values: stray copies or temporary files
 * show up only there.
 */
#include "support/ModelRig.h"

#include <QDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so compare only with
// contents that are not empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The settings file on disk: atomic replacement and what happens to a file we cannot read.
class StoreTest : public QObject {
    Q_OBJECT

private slots:
    void unreadableFileIsKeptAside_data();
    void unreadableFileIsKeptAside();
    void snapshotThatIsNoObjectGivesDefaults();
    void everyWriteReplacesTheWholeFile();
    void asideNeverOverwritesAnEarlierCopy();
    void unwritableFolderFailsQuietly();
    void fileThatCannotBeReadIsLeftAlone_data();
    void fileThatCannotBeReadIsLeftAlone();
    void plantedTempLinkIsNeverWrittenThrough();
    void linkedFileIsWrittenThroughToItsTarget_data();
    void linkedFileIsWrittenThroughToItsTarget();
};

void StoreTest::unreadableFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    // An empty file is treated as damaged and kept aside, not taken for a first start.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << QByteArray(R"({"kovani.snapshot": {"eyesEnabled": tr)");
    QTest::newRow("not JSON") << QByteArray("eyesEnabled=true\n");
    // Valid JSON, but settings need an object at the root.
    QTest::newRow("an array") << QByteArray("[1, 2, 3]");
    QTest::newRow("NaN") << QByteArray(R"({"kovani.snapshot": {"eyesRestSeconds": NaN}})");
    // 200000 open brackets: the parser must give up with an error and not run out of stack.
    QTest::newRow("deeply nested") << QByteArray(200000, '[');
    QByteArray garbage(qsizetype{10} * 1024 * 1024, '\0');
    // Fills the array with a fixed pattern that starts 13, 151 and repeats after 251 bytes, so a
    // failure can be repeated exactly.
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("10 MB of garbage") << garbage;
}

void StoreTest::unreadableFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    ModelRig rig;
    QDir().mkpath(QFileInfo(rig.path()).absolutePath());
    QFile file(rig.path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the bytes, so the model built next reads the complete file.
    file.close();

    AppModel& model = rig.make();
    QCOMPARE(model.intervalMinutes(ReminderKind::eyes), 20);
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 1200);
    QFile aside(rig.path() + QStringLiteral(".corrupt"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    // The copy must match byte for byte, as the user may still want to rescue something from it.
    QCOMPARE(aside.readAll(), content);
    QVERIFY(rig.storedSnapshot().contains(QStringLiteral("eyesNextFire")));
}

void StoreTest::snapshotThatIsNoObjectGivesDefaults()
{
    ModelRig rig;
    // The document itself is sound and only two values in it are unusable. Each falls back to its
    // default, and no copy is set aside.
    rig.writeDocument({{QStringLiteral("kovani.snapshot"), QStringLiteral("eyes every 5")},
                       {QStringLiteral("kovani.skin"), QStringLiteral("plaid")}});
    AppModel& model = rig.make();
    QCOMPARE(model.intervalMinutes(ReminderKind::eyes), 20);
    QCOMPARE(model.skin(), AppSkin::ink);
    QVERIFY(rig.storedSnapshot().contains(QStringLiteral("eyesEnabled")));
    QVERIFY(!QFile::exists(rig.path() + QStringLiteral(".corrupt")));
}

void StoreTest::everyWriteReplacesTheWholeFile()
{
    ModelRig rig;
    AppModel& model = rig.make();
    for (int minutes = 1; minutes <= 30; ++minutes) {
        model.setIntervalMinutes(ReminderKind::eyes, minutes);
        QCOMPARE(rig.storedSnapshot().value(QStringLiteral("eyesIntervalMinutes")).toInt(),
                 minutes);
    }
    // After the writes only the settings file may remain: a temporary file used for the
    // replacement must be gone.
    const QStringList files = QDir(QFileInfo(rig.path()).absolutePath()).entryList(QDir::Files);
    QCOMPARE(files, QStringList{QStringLiteral("Kovani.json")});
}

void StoreTest::asideNeverOverwritesAnEarlierCopy()
{
    ModelRig rig;
    QDir().mkpath(QFileInfo(rig.path()).absolutePath());
    // Each round puts a new damaged file at the same path and opens a store on it. The first copy
    // takes the plain suffix, so the second has to move on to ".corrupt.1".
    for (const QByteArray& content : {QByteArray("first"), QByteArray("second")}) {
        QFile file(rig.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        JsonSettingsStore store(rig.path());
        QVERIFY(!store.setAsidePath().isEmpty());
    }
    QFile first(rig.path() + QStringLiteral(".corrupt"));
    QFile second(rig.path() + QStringLiteral(".corrupt.1"));
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("first"));
    QCOMPARE(second.readAll(), QByteArray("second"));
}

void StoreTest::unwritableFolderFailsQuietly()
{
    QTemporaryDir dir;
    // A plain file stands where the folder should be, so the folder cannot be created. Unlike
    // removed permissions, this also stops a test run as root.
    QFile blocker(dir.filePath(QStringLiteral("Kovani")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    JsonSettingsStore store(dir.filePath(QStringLiteral("Kovani/Kovani.json")));
    store.setValue(QStringLiteral("kovani.skin"), QStringLiteral("moss"));
    QVERIFY(!store.lastWriteSucceeded());
    // The value stays available in memory although it never reached the disk.
    QCOMPARE(store.value(QStringLiteral("kovani.skin")).toString(), QStringLiteral("moss"));
}

void StoreTest::fileThatCannotBeReadIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
    QTest::newRow("a folder") << QStringLiteral("folder");
}

// Nothing here may block: a FIFO without a writer would hang a plain open for good.
void StoreTest::fileThatCannotBeReadIsLeftAlone()
{
    QFETCH(QString, kind);
    ModelRig rig;
    QDir().mkpath(QFileInfo(rig.path()).absolutePath());
    const QByteArray path = QFile::encodeName(rig.path());
    QVERIFY(kind == QLatin1String("fifo") ? ::mkfifo(path.constData(), 0600) == 0
                                          : QDir().mkdir(rig.path()));

    // Must be set before the model is built. It uses up one matching warning, and the test fails
    // if none comes.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("cannot read the settings file .*"
                                                           "Kovani.json.*defaults")));
    // Any further warning fails the test, so the change of interval below has to pass without a
    // second one.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    AppModel& model = rig.make();
    QCOMPARE(model.intervalMinutes(ReminderKind::eyes), 20);
    model.setIntervalMinutes(ReminderKind::eyes, 7);
    QCOMPARE(model.intervalMinutes(ReminderKind::eyes), 7);

    struct stat kept {};
    // lstat looks at the entry without opening it, so the FIFO cannot block here.
    QVERIFY(::lstat(path.constData(), &kept) == 0);
    QVERIFY(kind == QLatin1String("fifo") ? S_ISFIFO(kept.st_mode) : S_ISDIR(kept.st_mode));
    // QDir::System is needed for a FIFO to be listed at all. The single name shows that nothing
    // was moved aside or written next to it.
    QCOMPARE(QDir(QFileInfo(rig.path()).absolutePath())
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Kovani.json")});
}

void StoreTest::plantedTempLinkIsNeverWrittenThrough()
{
    ModelRig rig;
    const QString outside = rig.dir.filePath(QStringLiteral("precious.txt"));
    writeFile(outside, "precious");
    QDir().mkpath(QFileInfo(rig.path()).absolutePath());
    // Occupies an obvious name for a temporary file with a link to a file elsewhere. Opening that
    // name for writing would overwrite the linked file.
    QVERIFY(QFile::link(outside, rig.path() + QStringLiteral(".tmp")));

    AppModel& model = rig.make();
    model.setIntervalMinutes(ReminderKind::eyes, 9);

    QCOMPARE(contents(outside), QByteArray("precious"));
    QCOMPARE(rig.storedSnapshot().value(QStringLiteral("eyesIntervalMinutes")).toInt(), 9);
    // Had the link itself been renamed into place, the settings path would now be a link.
    QVERIFY(!QFileInfo(rig.path()).isSymLink());
    // The link is still there too: the store neither used it nor removed it.
    QCOMPARE(QDir(QFileInfo(rig.path()).absolutePath()).entryList(QDir::Files | QDir::System),
             (QStringList{QStringLiteral("Kovani.json"), QStringLiteral("Kovani.json.tmp")}));
}

void StoreTest::linkedFileIsWrittenThroughToItsTarget_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("chain");
    QTest::newRow("absolute link") << QString() << QStringList{};
    // A relative link is resolved from the folder that holds it, not from the working directory.
    QTest::newRow("relative link") << QStringLiteral("../dotfiles/kovani.json") << QStringList{};
    QTest::newRow("link to a link") << QString() << QStringList{QStringLiteral("dotfiles/hop")};
}

// As dotfile managers link the file in: later changes must still reach the link's target.
void StoreTest::linkedFileIsWrittenThroughToItsTarget()
{
    QFETCH(QString, link);
    QFETCH(QStringList, chain);
    ModelRig rig;
    const QString target = rig.dir.filePath(QStringLiteral("dotfiles/kovani.json"));
    // 33 differs from the default of 20, so reading it back proves that the link was followed.
    writeFile(target, R"({"kovani.snapshot": {"eyesIntervalMinutes": 33}})");
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    QDir().mkpath(QFileInfo(rig.path()).absolutePath());
    QString pointsAt = target;
    // Each hop points at the one before it, and the settings path is linked to the last, so the
    // store has to follow the chain to its end.
    for (const QString& hop : chain) {
        QVERIFY(QFile::link(pointsAt, rig.dir.filePath(hop)));
        pointsAt = rig.dir.filePath(hop);
    }
    QVERIFY(QFile::link(link.isEmpty() ? pointsAt : link, rig.path()));

    AppModel& model = rig.make();
    QCOMPARE(model.intervalMinutes(ReminderKind::eyes), 33);
    model.setIntervalMinutes(ReminderKind::eyes, 12);

    // Replacing the file at the settings path itself would have turned the link into a plain file
    // and left the target with its old contents.
    QVERIFY(QFileInfo(rig.path()).isSymLink());
    QCOMPARE(rig.storedSnapshot().value(QStringLiteral("eyesIntervalMinutes")).toInt(), 12);
    struct stat written {};
    QVERIFY(::stat(QFile::encodeName(target).constData(), &written) == 0);
    // The replacement must take over the target's permissions, not those a new file would get.
    QCOMPARE(written.st_mode & 0777, 0640u);
    // Leaves out the hop, which is a link, so only the target may show up: no temporary file stays
    // beside it.
    QCOMPARE(QDir(rig.dir.filePath(QStringLiteral("dotfiles")))
                 .entryList(QDir::Files | QDir::NoSymLinks),
             QStringList{QStringLiteral("kovani.json")});
    QCOMPARE(QDir(QFileInfo(rig.path()).absolutePath()).entryList(QDir::Files | QDir::System),
             QStringList{QStringLiteral("Kovani.json")});
}

QTEST_GUILESS_MAIN(StoreTest)
#include "tst_store.moc"
