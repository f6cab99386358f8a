/*
 * Tests the settings file through the real file system, partly with a whole model and partly with
 * the store alone. Content that does not parse as a JSON object must be moved aside unchanged,
 * after which the model starts from defaults and writes a new file. Valid JSON with unusable
 * values is handled more mildly: defaults apply and nothing is set aside. The last tests cover the
 * traces that writing leaves in the folder and a write that cannot succeed.
 */
#include "support/ModelRig.h"

#include <QDir>
#include <QTest>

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
};

void StoreTest::unreadableFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << QByteArray(R"({"kovani.snapshot": {"eyesEnabled": tr)");
    QTest::newRow("not JSON") << QByteArray("eyesEnabled=true\n");
    // Valid JSON, but the top level has to be an object.
    QTest::newRow("an array") << QByteArray("[1, 2, 3]");
    QTest::newRow("NaN") << QByteArray(R"({"kovani.snapshot": {"eyesRestSeconds": NaN}})");
    // Must end as an ordinary parse failure, however deep the nesting.
    QTest::newRow("deeply nested") << QByteArray(200000, '[');
    QByteArray garbage(10 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919 + 13) % 251);
    // The bytes come from a formula, not from chance, so each run tests the same content. They
    // range from 0 to 250.
    QTest::newRow("10 MB of garbage") << garbage;
}

void StoreTest::unreadableFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    ModelRig rig;
    // QFile does not create missing folders when it opens a file.
    QDir().mkpath(QFileInfo(rig.path()).absolutePath());
    QFile file(rig.path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    AppModel& model = rig.make();
    QCOMPARE(model.eyesIntervalMinutes(), 20);
    QCOMPARE(*model.nextFire().get(ReminderKind::eyes), rig.clock.now() + 1200);
    QFile aside(rig.path() + QStringLiteral(".corrupt"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), content);
    // Starting up has already written a fresh file at the old path, beside the copy.
    QVERIFY(rig.storedSnapshot().contains(QStringLiteral("eyesNextFire")));
}

void StoreTest::snapshotThatIsNoObjectGivesDefaults()
{
    ModelRig rig;
    rig.writeDocument({{QStringLiteral("kovani.snapshot"), QStringLiteral("eyes every 5")},
                       {QStringLiteral("kovani.skin"), QStringLiteral("plaid")}});
    AppModel& model = rig.make();
    QCOMPARE(model.eyesIntervalMinutes(), 20);
    QCOMPARE(model.skin(), AppSkin::ink);
    QVERIFY(rig.storedSnapshot().contains(QStringLiteral("eyesEnabled")));
    // The document itself parsed, so bad values inside it are no reason to move the file.
    QVERIFY(!QFile::exists(rig.path() + QStringLiteral(".corrupt")));
}

void StoreTest::everyWriteReplacesTheWholeFile()
{
    ModelRig rig;
    AppModel& model = rig.make();
    for (int minutes = 1; minutes <= 30; ++minutes) {
        model.setEyesIntervalMinutes(minutes);
        // Reads the file back after every change, which shows that a setter writes at once and not
        // on exit.
        QCOMPARE(rig.storedSnapshot().value(QStringLiteral("eyesIntervalMinutes")).toInt(),
                 minutes);
    }
    // Exactly one file may remain, so no temporary file is left behind by 30 replacements.
    const QStringList files = QDir(QFileInfo(rig.path()).absolutePath()).entryList(QDir::Files);
    QCOMPARE(files, QStringList{QStringLiteral("Kovani.json")});
}

void StoreTest::asideNeverOverwritesAnEarlierCopy()
{
    ModelRig rig;
    QDir().mkpath(QFileInfo(rig.path()).absolutePath());
    for (const QByteArray& content : {QByteArray("first"), QByteArray("second")}) {
        QFile file(rig.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // A new store each time, since the file is read and set aside during construction.
        JsonSettingsStore store(rig.path());
        QVERIFY(!store.setAsidePath().isEmpty());
    }
    QFile first(rig.path() + QStringLiteral(".corrupt"));
    // The first copy takes the plain suffix, and the next one gets a number.
    QFile second(rig.path() + QStringLiteral(".corrupt.1"));
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("first"));
    QCOMPARE(second.readAll(), QByteArray("second"));
}

void StoreTest::unwritableFolderFailsQuietly()
{
    QTemporaryDir dir;
    // A plain file sits where the store needs a folder. Unlike missing permissions, this also
    // stops a privileged user.
    QFile blocker(dir.filePath(QStringLiteral("Kovani")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    JsonSettingsStore store(dir.filePath(QStringLiteral("Kovani/Kovani.json")));
    store.setValue(QStringLiteral("kovani.skin"), QStringLiteral("moss"));
    QVERIFY(!store.lastWriteSucceeded());
    // The failed write does not lose the value: it can still be read from the store in memory.
    QCOMPARE(store.value(QStringLiteral("kovani.skin")).toString(), QStringLiteral("moss"));
}

QTEST_GUILESS_MAIN(StoreTest)
#include "tst_store.moc"
