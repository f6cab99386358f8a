/*
 * Tests the Ctrl+L grab against a real X server. Keys are typed with xdotool while a second client
 * holds the focus or competes for the key, and the table of single events is fed straight to the
 * native event filter, without the server. Grabs and lock states live in the server that these
 * tests share, so whatever one test leaves behind would change the result of the next.
 */
#include "platform/x11/X11HotKeyGrab.h"

#include "platform/x11/OtherXClient.h"
#include "platform/x11/XvfbTestMain.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QTest>

#include <X11/keysym.h>
#include <cstdlib>
#include <xcb/xcb_keysyms.h>

namespace {

// Xvfb's default keyboard map puts Num Lock on Mod2.
constexpr unsigned numLock = XCB_MOD_MASK_2;
// The modifiers that must make no difference to the hot key: 2 for Caps Lock and 16 for Num Lock,
// 18 together.
constexpr unsigned locks = XCB_MOD_MASK_LOCK | numLock;
// How long the helper must stay silent before its list of keys counts as complete.
constexpr int quietMs = 300;

// Qt's own connection, the one the grab's events arrive on. It exists only while the application
// runs on the xcb platform.
xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The root of the first screen, which is the only one the test's Xvfb is given.
xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// Asks the server's keyboard map, since keycodes depend on the layout. Gives 0 when no key carries
// the symbol, which is never a real keycode because those start at 8.
xcb_keycode_t keycodeOf(xcb_keysym_t symbol)
{
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection());
    xcb_keycode_t* keys = xcb_key_symbols_get_keycode(symbols, symbol);
    const xcb_keycode_t key = keys ? keys[0] : 0;
    std::free(keys);
    xcb_key_symbols_free(symbols);
    return key;
}

// Builds a key event as the server would fill it in, with the fields that are not set here left at
// zero. Releases have the same layout as presses, so type alone tells them apart.
xcb_key_press_event_t keyEvent(std::uint8_t type, xcb_keycode_t key, std::uint16_t state,
                               xcb_window_t window)
{
    xcb_key_press_event_t event{};
    event.response_type = type;
    event.detail = key;
    event.state = state;
    event.root = root();
    event.event = window;
    event.same_screen = 1;
    return event;
}

// Presses the lock keys (toggling them), and presses them again when the scope ends.
[[nodiscard]] auto toggleLocks(const QStringList& keys)
{
    for (const QString& key : keys)
        xdotool({QStringLiteral("key"), key});
    // A second press turns each lock back off. The list is copied into the guard because the
    // caller's may be gone by the time it runs.
    return qScopeGuard([keys] {
        for (const QString& key : keys)
            xdotool({QStringLiteral("key"), key});
    });
}

// The helper window's report of a press of symbol with exactly the modifiers.
QString seenKey(xcb_keysym_t symbol, unsigned modifiers)
{
    // Must match the helper's output format, with both numbers in hexadecimal: Ctrl+L with Num
    // Lock on is symbol 6c and state 4 + 10, so "key 6c 14".
    return QStringLiteral("key %1 %2").arg(symbol, 0, 16).arg(modifiers, 0, 16);
}

// Our grab, counting the presses it reports.
struct ListeningGrab {
    X11HotKeyGrab hotKey;
    int presses = 0;

    // The callback holds this object's address, so a ListeningGrab must stay where it was made and
    // not be copied or moved.
    ListeningGrab()
    {
        hotKey.listen([this] { ++presses; });
    }
    bool grab() { return hotKey.grab(); }
    void ungrab() { hotKey.ungrab(); }
};

// Has the helper claim Ctrl+L with no lock, Caps Lock (2), Num Lock (16) and both (18). It answers
// "grabbed" only when all four were free, so this one call shows that nobody holds any of them.
const QStringList allLockCombinations{QStringLiteral("grab"), QStringLiteral("0"),
                                      QStringLiteral("2"), QStringLiteral("16"),
                                      QStringLiteral("18")};

} // namespace

class X11HotKeyGrabTest : public QObject {
    Q_OBJECT

private slots:
    void pressWhileAnotherWindowHasFocus_data();
    void pressWhileAnotherWindowHasFocus();
    void otherKeysGoWhereTheyWould();
    void filterTakesOnlyOurPress_data();
    void filterTakesOnlyOurPress();
    void takenKeyLeavesNothingGrabbed_data();
    void takenKeyLeavesNothingGrabbed();
    void ungrabReleasesTheKey();
};

// Each row names the lock keys to press and the state bits the server must report afterwards.
void X11HotKeyGrabTest::pressWhileAnotherWindowHasFocus_data()
{
    QTest::addColumn<QStringList>("lockKeys");
    QTest::addColumn<unsigned>("lockState");
    QTest::addRow("no locks") << QStringList() << 0u;
    QTest::addRow("Num Lock") << QStringList{QStringLiteral("Num_Lock")} << numLock;
    QTest::addRow("Caps Lock") << QStringList{QStringLiteral("Caps_Lock")}
                               << unsigned(XCB_MOD_MASK_LOCK);
    QTest::addRow("both") << QStringList{QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")}
                          << locks;
}

void X11HotKeyGrabTest::pressWhileAnotherWindowHasFocus()
{
    QFETCH(QStringList, lockKeys);
    QFETCH(unsigned, lockState);
    ListeningGrab grab;
    QVERIFY(grab.grab());
    OtherXClient window({QStringLiteral("window")});
    QCOMPARE(window.answer(), QStringLiteral("ready"));
    // Kept in a variable so the locks stay on until the test returns, which includes the early
    // return of a failed check.
    const auto restoreLocks = toggleLocks(lockKeys);
    // Makes sure the toggling took effect; otherwise the lock rows could pass without testing a
    // lock.
    QCOMPARE(OtherXClient::modifierState() & locks, lockState);

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+l")}));
    // Waits with the event loop running, as the press reaches the filter only through it.
    QTRY_COMPARE(grab.presses, 1);
    const QStringList seen = window.laterLines(quietMs);
    QVERIFY2(!seen.contains(seenKey(XK_l, XCB_MOD_MASK_CONTROL | lockState)),
             qPrintable(seen.join(u", ")));
    // Delivers anything that arrived during the quiet wait, so that a press reported twice would
    // show in the second count.
    QCoreApplication::processEvents();
    QCOMPARE(grab.presses, 1);
}

void X11HotKeyGrabTest::otherKeysGoWhereTheyWould()
{
    ListeningGrab grab;
    QVERIFY(grab.grab());
    OtherXClient window({QStringLiteral("window")});
    QCOMPARE(window.answer(), QStringLiteral("ready"));

    // None of these is the hot key: another letter, no Control, and one modifier too many. The
    // focused window must see all three.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+k"), QStringLiteral("l"),
                     QStringLiteral("ctrl+shift+l")}));
    const QStringList seen = window.laterLines(quietMs);
    for (const QString& key : {seenKey(XK_k, XCB_MOD_MASK_CONTROL), seenKey(XK_l, 0),
                               seenKey(XK_l, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT)})
        QVERIFY2(seen.contains(key), qPrintable(key + u" not in " + seen.join(u", ")));

    // While Ctrl+L is held the keyboard is ours, so a K pressed then comes to us too.
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+l"), QStringLiteral("key"),
                     QStringLiteral("k"), QStringLiteral("keyup"), QStringLiteral("ctrl+l")}));
    QTRY_COMPARE(grab.presses, 1);
    // Called for its wait alone, which gives the K press time to arrive before the events are
    // processed and the count is checked again.
    window.laterLines(quietMs);
    QCoreApplication::processEvents();
    QCOMPARE(grab.presses, 1);
}

void X11HotKeyGrabTest::filterTakesOnlyOurPress_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("onRoot");
    QTest::addColumn<bool>("taken");
    const int l = keycodeOf(XK_l);
    const int k = keycodeOf(XK_k);
    const auto row = [](const char* name, int type, int key, unsigned state, bool onRoot,
                        bool taken) {
        QTest::addRow("%s", name) << type << key << int(state) << onRoot << taken;
    };
    const unsigned control = XCB_MOD_MASK_CONTROL;
    row("Ctrl+L", XCB_KEY_PRESS, l, control, true, true);
    row("Ctrl+L, Caps Lock", XCB_KEY_PRESS, l, control | XCB_MOD_MASK_LOCK, true, true);
    row("Ctrl+L, Num Lock", XCB_KEY_PRESS, l, control | numLock, true, true);
    row("Ctrl+L, both locks", XCB_KEY_PRESS, l, control | locks, true, true);
    // The state field carries pointer buttons as well as modifiers. Button 1 is bit 256, so this
    // state is 4 + 256 = 260 and must still match.
    row("Ctrl+L, mouse button held", XCB_KEY_PRESS, l, control | XCB_KEY_BUT_MASK_BUTTON_1, true,
        true);
    row("Ctrl+Shift+L", XCB_KEY_PRESS, l, control | XCB_MOD_MASK_SHIFT, true, false);
    row("Ctrl+Alt+L", XCB_KEY_PRESS, l, control | XCB_MOD_MASK_1, true, false);
    row("L", XCB_KEY_PRESS, l, 0, true, false);
    row("Ctrl+K", XCB_KEY_PRESS, k, control, true, false);
    row("release", XCB_KEY_RELEASE, l, control, true, false);
    // The server sets the top bit of the type on events that a client sent with SendEvent, so a
    // press, 2, arrives as 130.
    row("sent by a client", XCB_KEY_PRESS | 0x80, l, control, true, false);
    row("to another window", XCB_KEY_PRESS, l, control, false, false);
}

void X11HotKeyGrabTest::filterTakesOnlyOurPress()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(int, state);
    QFETCH(bool, onRoot);
    QFETCH(bool, taken);
    ListeningGrab grab;
    QVERIFY(grab.grab());
    // root() + 1 only has to differ from the root. No such window is needed, because the event
    // never passes through the server.
    xcb_key_press_event_t event = keyEvent(std::uint8_t(type), xcb_keycode_t(key),
                                           std::uint16_t(state), onRoot ? root() : root() + 1);

    // True tells Qt to drop the event, so the filter must return it exactly when it reports a
    // press.
    QCOMPARE(grab.hotKey.nativeEventFilter("xcb_generic_event_t", &event, nullptr), taken);
    QCOMPARE(grab.presses, taken ? 1 : 0);
}

// The other client holds one combination per row, so the grab meets its conflict at different
// places in the set.
void X11HotKeyGrabTest::takenKeyLeavesNothingGrabbed_data()
{
    QTest::addColumn<QString>("heldModifiers");
    QTest::addRow("Ctrl+L") << QStringLiteral("0");
    QTest::addRow("Ctrl+L with Num Lock") << QStringLiteral("16");
    QTest::addRow("Ctrl+L with both locks") << QStringLiteral("18");
}

void X11HotKeyGrabTest::takenKeyLeavesNothingGrabbed()
{
    QFETCH(QString, heldModifiers);
    // Outlives the holder, so any combination it had kept would still be held when the second
    // helper asks for all four.
    X11HotKeyGrab grab;
    {
        // Ends with the block, which frees the holder's own grab before the check that follows.
        OtherXClient holder({QStringLiteral("grab"), heldModifiers});
        QCOMPARE(holder.answer(), QStringLiteral("grabbed"));
        QVERIFY(!grab.grab());
    }
    // Whatever part of ours had succeeded was let go with the failure.
    OtherXClient after(allLockCombinations);
    QCOMPARE(after.answer(), QStringLiteral("grabbed"));
}

void X11HotKeyGrabTest::ungrabReleasesTheKey()
{
    ListeningGrab grab;
    QVERIFY(grab.grab());
    // This helper is gone at the end of the statement, so it cannot get in the way of the later
    // check.
    QCOMPARE(OtherXClient({QStringLiteral("grab"), QStringLiteral("0")}).answer(),
             QStringLiteral("taken"));

    grab.ungrab();
    QCOMPARE(OtherXClient(allLockCombinations).answer(), QStringLiteral("grabbed"));
    xcb_key_press_event_t press =
        keyEvent(XCB_KEY_PRESS, keycodeOf(XK_l), XCB_MOD_MASK_CONTROL, root());
    // A press that matches in every field must pass through once the key has been let go.
    QVERIFY(!grab.hotKey.nativeEventFilter("xcb_generic_event_t", &press, nullptr));
    QCOMPARE(grab.presses, 0);
}

// Defines a main that starts Xvfb and points DISPLAY at it before the application is made.
KOVANI_XVFB_TEST_MAIN(X11HotKeyGrabTest)
#include "X11HotKeyGrabTest.moc"
