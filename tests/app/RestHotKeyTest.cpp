/*
 * Drives a RestHotKey over a fake key grab and fake time, so refusals, retries and layout changes
 * play out without an X server or real waiting. A test tells its Rig how many grabs to refuse
 * first, acts on the hot key, then reads the log of grabs, releases and handlers. Retries run on
 * the rig's timeline and need advance(), while the launch reinstall, presses and keyboard changes
 * are queued on the event loop and need processEvents().
 */
#include "app/RestHotKey.h"

#include "FakeHotKeyGrab.h"
#include "platform/hotkey/HotKeyGrab.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(RestShortcutState)

namespace {

// Far longer than any chain of retries runs.
constexpr int chainRunsOutMs = 10'000;

// Two chains interleave, since the launch installs twice at time 0 and a refused install tries
// again every 400 ms. Refusals are counted across both, so after four pairs (0, 400, 800, 1200)
// the ninth grab at 1600 stands alone and ends them.
const QList<qint64> nineAttemptsMs{0, 0, 400, 400, 800, 800, 1200, 1200, 1600};
const KeyChord otherChord{Qt::ControlModifier | Qt::AltModifier, Qt::Key_K};

// A hot key over a fake grab and fake time, counting the presses that reached its action.
struct Rig {
    explicit Rig(int failures = 0, std::optional<KeyChord> chord = KeyChord::restDefault())
        : log(timeline, failures)
        , hotKey(
              std::make_unique<FakeHotKeyGrab>(log), chord, [this] { ++actions; }, &timeline)
    {}

    // Launch as the application does: the reinstall waits for the next turn of the event loop.
    void launch()
    {
        hotKey.installAtLaunch();
        QCoreApplication::processEvents();
    }

    // The order matters: log and hotKey are built on timeline, and members are destroyed in
    // reverse, so hotKey goes first while its grab can still reach the other two.
    ManualCalls timeline;
    FakeGrabLog log;
    int actions = 0;
    RestHotKey hotKey;
};

} // namespace

class RestHotKeyTest : public QObject {
    Q_OBJECT

private slots:
    void launchRetriesUntilRegistered_data();
    void launchRetriesUntilRegistered();
    void failedRegistrationKeepsTheHandler();
    void attemptsAreNeverResetForOneChord();
    void pressRunsTheActionOnALaterTurn();
    void unsupportedIsNotRetried();
    void newChordReplacesTheOld();
    void noChordTakesNothing();
    void keyboardChangeRegistersAgainOnce();
    void standsAsideWhileAChordIsRecorded();
};

void RestHotKeyTest::launchRetriesUntilRegistered_data()
{
    QTest::addColumn<int>("failures");
    // Counts refusals only: with 8 failures the ninth grab succeeds and the count stays at 8.
    QTest::addColumn<int>("attempts");
    QTest::addColumn<RestShortcutState>("state");
    QTest::addColumn<QList<qint64>>("grabTimesMs");
    const auto working = RestShortcutState::working;
    QTest::addRow("free") << 0 << 0 << working << QList<qint64>{0, 0};
    // The first chain's retry finds the key registered by the second launch install.
    QTest::addRow("first try taken") << 1 << 1 << working << QList<qint64>{0, 0};
    QTest::addRow("both launch tries taken") << 2 << 2 << working << QList<qint64>{0, 0, 400};
    QTest::addRow("free on the last retry") << 8 << 8 << working << nineAttemptsMs;
    QTest::addRow("taken for good") << 100 << 9 << RestShortcutState::taken << nineAttemptsMs;
}

void RestHotKeyTest::launchRetriesUntilRegistered()
{
    QFETCH(int, failures);
    QFETCH(int, attempts);
    QFETCH(RestShortcutState, state);
    QFETCH(QList<qint64>, grabTimesMs);
    Rig rig(failures);

    rig.launch();
    rig.timeline.advance(chainRunsOutMs);

    QCOMPARE(rig.log.grabTimesMs, grabTimesMs);
    QVERIFY(rig.timeline.idle());
    QCOMPARE(rig.hotKey.attempts(), attempts);
    QCOMPARE(rig.hotKey.hotKeyRegistered(), state == RestShortcutState::working);
    QCOMPARE(rig.hotKey.state(), state);
    QVERIFY(rig.hotKey.handlerInstalled());
    // The launch reinstall removed the first handler before putting in the second.
    QCOMPARE(rig.log.listens, 2);
    QCOMPARE(rig.log.stops, 1);
}

void RestHotKeyTest::failedRegistrationKeepsTheHandler()
{
    Rig rig(1);

    rig.hotKey.install();
    QVERIFY(rig.hotKey.handlerInstalled());
    QVERIFY(!rig.hotKey.hotKeyRegistered());
    QCOMPARE(rig.hotKey.attempts(), 1);
    QCOMPARE(rig.hotKey.state(), RestShortcutState::waiting);

    // One millisecond short of the 400 ms delay nothing is tried; the next one brings the single
    // retry, which succeeds.
    rig.timeline.advance(399);
    QVERIFY(!rig.hotKey.hotKeyRegistered());
    rig.timeline.advance(1);
    QVERIFY(rig.hotKey.hotKeyRegistered());
    // Installing again while handler and key are both in place does nothing: still one listen and
    // two grabs, the refused one and its retry.
    rig.hotKey.install();
    QCOMPARE(rig.log.listens, 1);
    QCOMPARE(rig.log.grabTimesMs.size(), 2);

    rig.hotKey.uninstall();
    QVERIFY(!rig.hotKey.hotKeyRegistered());
    QVERIFY(!rig.hotKey.handlerInstalled());
    QCOMPARE(rig.log.ungrabs, 1);
    QCOMPARE(rig.log.stops, 1);
}

void RestHotKeyTest::attemptsAreNeverResetForOneChord()
{
    Rig rig(100);
    rig.launch();
    rig.timeline.advance(chainRunsOutMs);
    QCOMPARE(rig.hotKey.attempts(), 9);

    rig.hotKey.uninstall();
    // The nine refusals used up this chord's retries. The second launch still makes its two
    // installs, one grab each, but neither starts a chain: 9 + 2 = 11.
    rig.launch();
    rig.timeline.advance(chainRunsOutMs);
    QCOMPARE(rig.hotKey.attempts(), 11);
    QCOMPARE(rig.log.grabTimesMs.size(), 11);
}

void RestHotKeyTest::pressRunsTheActionOnALaterTurn()
{
    Rig rig;
    rig.hotKey.install();

    rig.log.press();
    rig.log.press();
    // The action is queued rather than run inside the grab's callback, and presses are not merged:
    // two presses give two actions.
    QCOMPARE(rig.actions, 0);
    QCoreApplication::processEvents();
    QCOMPARE(rig.actions, 2);
}

void RestHotKeyTest::unsupportedIsNotRetried()
{
    // Under the offscreen platform there is no X server to ask.
    ManualCalls timeline;
    RestHotKey hotKey(
        createSystemHotKeyGrab(), KeyChord::restDefault(), [] {}, &timeline);

    hotKey.installAtLaunch();
    QCoreApplication::processEvents();
    QCOMPARE(hotKey.state(), RestShortcutState::unsupported);
    QVERIFY(timeline.idle());
    // An unsupported grab is not a refusal, so it neither counts nor schedules a retry.
    QCOMPARE(hotKey.attempts(), 0);
    hotKey.uninstall();
}

void RestHotKeyTest::newChordReplacesTheOld()
{
    // The old chord is refused and being retried when the user picks another.
    Rig rig(1);
    rig.hotKey.install();
    QSignalSpy states(&rig.hotKey, &RestHotKey::stateChanged);

    rig.hotKey.setChord(otherChord);
    rig.timeline.advance(chainRunsOutMs);

    // The extra parentheses keep the comma in the braces from splitting the macro's arguments. The
    // list also shows that the old chord's pending retry was dropped: only its first grab is
    // there.
    QCOMPARE(rig.log.grabbed, (QList<KeyChord>{KeyChord::restDefault(), otherChord}));
    QCOMPARE(rig.hotKey.state(), RestShortcutState::working);
    QCOMPARE(rig.hotKey.attempts(), 0);
    QCOMPARE(states.size(), 1);

    rig.hotKey.setChord(otherChord);
    QCOMPARE(rig.log.grabbed.size(), 2);
    rig.hotKey.setChord(KeyChord::restDefault());
    QCOMPARE(rig.log.ungrabs, 1);
    QCOMPARE(rig.log.grabbed.last(), KeyChord::restDefault());
}

void RestHotKeyTest::noChordTakesNothing()
{
    Rig rig(0, std::nullopt);
    QCOMPARE(rig.hotKey.state(), RestShortcutState::off);
    rig.launch();
    QVERIFY(rig.log.grabbed.isEmpty());

    rig.hotKey.setChord(otherChord);
    // The launch grabbed nothing but left the hot key installed, so a chord set later is grabbed
    // at once, without another install.
    QCOMPARE(rig.log.grabbed, QList<KeyChord>{otherChord});
    QCOMPARE(rig.hotKey.state(), RestShortcutState::working);

    rig.hotKey.setChord(std::nullopt);
    QCOMPARE(rig.log.ungrabs, 1);
    QVERIFY(!rig.hotKey.hotKeyRegistered());
    QCOMPARE(rig.hotKey.state(), RestShortcutState::off);
}

void RestHotKeyTest::keyboardChangeRegistersAgainOnce()
{
    Rig rig;
    rig.hotKey.install();

    // One change of layout reports several events.
    rig.log.keyboardChanged();
    rig.log.keyboardChanged();
    rig.log.keyboardChanged();
    // Nothing is grabbed during the events themselves; all three share one queued registration,
    // hence one release and one new grab.
    QCOMPARE(rig.log.grabbed.size(), 1);
    QCoreApplication::processEvents();

    QCOMPARE(rig.log.ungrabs, 1);
    QCOMPARE(rig.log.grabbed.size(), 2);
    QVERIFY(rig.hotKey.hotKeyRegistered());
}

void RestHotKeyTest::standsAsideWhileAChordIsRecorded()
{
    // Refused once, so a retry is pending when recording starts.
    Rig rig(1);
    rig.hotKey.install();
    rig.hotKey.setStandingAside(true);
    rig.timeline.advance(chainRunsOutMs);
    // Standing aside cancels the retry that was due at 400 ms, so the refused grab remains the
    // only one.
    QCOMPARE(rig.log.grabbed.size(), 1);
    QVERIFY(!rig.hotKey.hotKeyRegistered());

    rig.hotKey.setStandingAside(false);
    QVERIFY(rig.hotKey.hotKeyRegistered());
    rig.hotKey.setStandingAside(true);
    QCOMPARE(rig.log.ungrabs, 1);
    QVERIFY(!rig.hotKey.hotKeyRegistered());
    rig.hotKey.setStandingAside(false);
    QCOMPARE(rig.log.grabbed.size(), 3);
    QCOMPARE(rig.hotKey.state(), RestShortcutState::working);
}

QTEST_MAIN(RestHotKeyTest)
#include "RestHotKeyTest.moc"
