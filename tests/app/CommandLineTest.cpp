/*
 * Runs the kovani program as a child process and checks its exit status, its output and what it
 * did to the model in this process. ControlRig publishes the service on a private bus, Command
 * starts the program with that bus as its session bus, and the waits run the event loop so the
 * service can answer. The verbs come from a table whose rows carry their preparation and their
 * check as functions. Two more tests cover a bus without the service and the running output of
 * status --follow.
 */
#include "ControlRig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using Prepare = std::function<void(ControlRig&)>;
using Check = std::function<void(const ControlRig&)>;
// Table columns hold their values by metatype, which is what lets a row carry a function.
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(Check)

namespace {

// The limit in milliseconds for one wait on the program. A wait ends as soon as its signal comes,
// so only a program that hangs costs the full 20 seconds.
constexpr int finishMs = 20000;

// The kovani program, run against a bus with its output kept. The test's event loop runs while
// it waits, so the service in this process can answer.
struct Command {
    Command(const QString& busAddress, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Replaces the inherited address, so the program meets the test's bus and not the session
        // bus of whoever runs the test.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KOVANI_PROGRAM), arguments);
    }
    ~Command()
    {
        // A failed check returns from the test early, and a following program doesn't end by
        // itself, so it may still be running here. It is ended before the QProcess member goes,
        // which would otherwise warn that it was destroyed with its process running.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    bool finish()
    {
        QSignalSpy finished(&process, &QProcess::finished);
        // A program that has already ended is not waited for, since its signal won't come a second
        // time. False means that the time ran out.
        return process.state() == QProcess::NotRunning || finished.wait(finishMs);
    }
    // Takes what has arrived, so a second call returns only what came after the first. Trimming
    // drops the final newline, and the rows can hold the bare text.
    QString output() { return QString::fromUtf8(process.readAllStandardOutput()).trimmed(); }
    QString errors() { return QString::fromUtf8(process.readAllStandardError()).trimmed(); }
    // The next line the program writes, waiting for it with the event loop running.
    QString nextLine()
    {
        QSignalSpy ready(&process, &QProcess::readyReadStandardOutput);
        // One signal can bring half a line or several, so the loop goes by whether a whole line is
        // buffered. When a wait times out the loop ends too, and the caller gets what little there
        // is, which then fails its comparison.
        while (!process.canReadLine() && ready.wait(finishMs)) {
        }
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    QProcess process;
};

// Leaves penalties on, as the model starts with them; the row “done before halfway” depends on
// that.
void openEyeRest(ControlRig& rig)
{
    rig.model.beginQuickRest();
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void verbs_data();
    void verbs();
    void noInstanceRunning_data();
    void noInstanceRunning();
    void followPrintsEachChange();
};

void CommandLineTest::verbs_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<Check>("check");
    const Prepare nothing = [](ControlRig&) {};
    // For rows that must leave the model alone. A failed QVERIFY returns only from this lambda,
    // but it still marks the row as failed.
    const Check unchanged = [](const ControlRig& rig) {
        QVERIFY(!rig.model.isResting(ReminderKind::eyes));
        QVERIFY(!rig.model.isPaused());
    };
    // The parameter types turn plain lambdas into Prepare and Check, since a column takes only
    // values of its exact type. The order of the stream must follow the addColumn calls above.
    const auto row = [](const char* name, const QStringList& arguments, const Prepare& prepare,
                        int status, const QString& output, const Check& check) {
        QTest::addRow("%s", name) << arguments << prepare << status << output << check;
    };
    const auto args = [](const char* line) {
        return QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
    };

    // The test's clock stands still while the program starts, so both countdowns are still at
    // their full 20 and 45 minutes.
    row("status", args("status"), nothing, 0,
        QStringLiteral("Eyes: rest in 20:00 · Stand: rest in 45:00"), unchanged);
    // With no kind named, the shortcut's kind is rested, which is eyes in a fresh model.
    row("rest", args("rest"), nothing, 0, QString(), [](const ControlRig& rig) {
        QVERIFY(rig.model.isResting(ReminderKind::eyes));
        QVERIFY(rig.model.heldRest().contains(ReminderKind::eyes));
    });
    row("rest stand", args("rest stand"), nothing, 0, QString(), [](const ControlRig& rig) {
        QVERIFY(rig.model.isResting(ReminderKind::stand));
        QVERIFY(!rig.model.isResting(ReminderKind::eyes));
    });
    row(
        "done", args("done"),
        [](ControlRig& rig) {
            // With penalties on, a rest that has only just opened could not be ended, so they go
            // off first.
            rig.model.setPenaltyEnabled(false);
            rig.model.beginQuickRest();
        },
        0, QString(),
        [](const ControlRig& rig) { QVERIFY(!rig.model.isResting(ReminderKind::eyes)); });
    row("later", args("later"), openEyeRest, 0, QString(), [](const ControlRig& rig) {
        QVERIFY(!rig.model.isResting(ReminderKind::eyes));
        QCOMPARE(rig.model.snoozeCount(ReminderKind::eyes), 1);
    });
    row("pause", args("pause 15"), nothing, 0, QString(), [](const ControlRig& rig) {
        // 15 minutes are 900 seconds. The comparison can be exact because the clock doesn't move
        // between the request and this check.
        QCOMPARE(*rig.model.pauseUntil(), rig.modelRig.clock.now() + 15 * 60);
    });
    row(
        "resume", args("resume"), [](ControlRig& rig) { rig.model.pause(60); }, 0, QString(),
        unchanged);
    row("panel", args("panel"), nothing, 0, QString(),
        [](const ControlRig& rig) { QCOMPARE(rig.panels, 1); });
    row("settings", args("settings"), nothing, 0, QString(),
        [](const ControlRig& rig) { QCOMPARE(rig.settings, 1); });
    row("quit", args("quit"), nothing, 0, QString(),
        [](const ControlRig& rig) { QCOMPARE(rig.quits, 1); });

    // Refused by the instance: its reason, on one line.
    row("done before halfway", args("done"), openEyeRest, 1,
        QStringLiteral("kovani: With penalties on, a rest can be ended only after half of it "
                       "has passed."),
        [](const ControlRig& rig) { QVERIFY(rig.model.isResting(ReminderKind::eyes)); });
    // 5 is a number, so the program passes it on and the service refuses it, with status 1. “soon”
    // below never gets that far and ends with status 2.
    row("a pause too short", args("pause 5"), nothing, 1,
        QStringLiteral("kovani: A pause lasts 15 to 120 minutes, not 5."), unchanged);
    row("an unknown kind", args("rest legs"), nothing, 1,
        QStringLiteral("kovani: No kind of rest is called “legs”: say eyes or stand, or nothing "
                       "for the shortcut's kind."),
        unchanged);
    // Refused before asking.
    row("pause without minutes", args("pause"), nothing, 2,
        QStringLiteral("kovani: pause takes a number of minutes, 15 to 120"), unchanged);
    row("pause in words", args("pause soon"), nothing, 2,
        QStringLiteral("kovani: pause takes a number of minutes, 15 to 120"), unchanged);
    row("an extra argument", args("done now"), openEyeRest, 2,
        QStringLiteral("kovani: done takes no arguments"),
        [](const ControlRig& rig) { QVERIFY(rig.model.isResting(ReminderKind::eyes)); });
    row("an unknown verb", args("nap"), nothing, 2,
        QStringLiteral("kovani: no command “nap” (see kovani --help)"), unchanged);
    row("an unknown status option", args("status --yaml"), nothing, 2,
        QStringLiteral("kovani: status takes --json and --follow, not “--yaml”"), unchanged);
}

void CommandLineTest::verbs()
{
    QFETCH(QStringList, arguments);
    QFETCH(Prepare, prepare);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(Check, check);
    ControlRig rig;
    QVERIFY(rig.publish());
    // The service is published and the model prepared before the program starts, so its request
    // meets the state that the row describes.
    prepare(rig);

    Command command(rig.bus.address(), arguments);
    QVERIFY(command.finish());
    QCOMPARE(command.process.exitCode(), status);
    // A row has one text: standard output when the command succeeds, standard error when it is
    // refused.
    QCOMPARE(status == 0 ? command.output() : command.errors(), output);
    check(rig);
}

void CommandLineTest::noInstanceRunning_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("rest") << QStringList{QStringLiteral("rest")};
    QTest::addRow("status") << QStringList{QStringLiteral("status"), QStringLiteral("--json")};
    QTest::addRow("quit") << QStringList{QStringLiteral("quit")};
}

void CommandLineTest::noInstanceRunning()
{
    QFETCH(QStringList, arguments);
    // The bus itself works, but nobody on it owns the service's name. Standard output must stay
    // empty even with --json, so a script never takes the failure for a state.
    PrivateBus emptyBus;
    Command command(emptyBus.address(), arguments);
    QVERIFY(command.finish());
    QCOMPARE(command.process.exitCode(), 1);
    QCOMPARE(command.errors(), QStringLiteral("kovani: Kovani is not running"));
    QCOMPARE(command.output(), QString());
}

void CommandLineTest::followPrintsEachChange()
{
    ControlRig rig;
    QVERIFY(rig.publish());
    Command command(rig.bus.address(), {QStringLiteral("status"), QStringLiteral("--json"),
                                        QStringLiteral("--follow")});
    // Each line has to be a JSON document of its own. An empty or broken line gives an empty
    // object, so the comparisons below fail on it.
    const auto eyes = [](const QString& line) {
        return QJsonDocument::fromJson(line.toUtf8()).object().value(u"eyes").toObject();
    };
    // Waiting for this line lets the program report the countdown before the model changes;
    // otherwise its first report could already show the rest.
    QCOMPARE(eyes(command.nextLine()).value(u"phase"), QStringLiteral("countdown"));

    rig.model.beginQuickRest();
    const QJsonObject resting = eyes(command.nextLine());
    QCOMPARE(resting.value(u"phase"), QStringLiteral("resting"));
    QCOMPARE(resting.value(u"held"), true);
    // One second into the 20-second eye rest leaves 19. It has to be a whole second, since the
    // service announces changes at most once a second, and refresh() makes the model take in the
    // moved clock.
    rig.modelRig.clock.advance(1);
    rig.model.refresh();
    QCOMPARE(eyes(command.nextLine()).value(u"secondsLeft"), 19);

    // The instance leaving ends the command.
    QVERIFY(rig.connection.unregisterService(ControlRig::serviceName));
    QVERIFY(command.finish());
    QCOMPARE(command.process.exitCode(), 0);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
