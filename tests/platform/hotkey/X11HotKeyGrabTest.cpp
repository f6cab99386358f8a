/*
 * Checks a system-wide hot key on X11, as other programs on the same display would notice it. Keys
 * are typed with xdotool, while a helper that is a separate X client either shows which keys its
 * window gets or tries to hold the same key itself. The hot key has to work whatever lock keys are
 * on, leave every other chord alone, hold either all of its key or nothing, and follow a change of
 * keyboard layout. Most tests use ListeningGrab, whose counters move as X events are handled.
 */
#include "platform/hotkey/X11HotKeyGrab.h"

#include "platform/x11/OtherXClient.h"
#include "platform/x11/XvfbTestMain.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <X11/keysym.h>
#include <cstdlib>
#include <xcb/xcb_keysyms.h>

namespace {

// Xvfb's default keyboard map puts Alt on Mod1, Num Lock on Mod2 and Super on Mod4.
constexpr unsigned alt = XCB_MOD_MASK_1;
constexpr unsigned numLock = XCB_MOD_MASK_2;
constexpr unsigned super = XCB_MOD_MASK_4;
// The state bits that must make no difference to the hot key.
constexpr unsigned locks = XCB_MOD_MASK_LOCK | numLock;
constexpr unsigned superAlt = super | alt;

// The tests type and expect Super+Alt+L literally, so they hold only while the default chord is
// that one.
const KeyChord superAltL = KeyChord::restDefault();

// Needs a running QGuiApplication on the xcb platform; on another one the interface is null.
xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Takes the first screen, which is enough for a display with a single one.
xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// Reads the keyboard map anew at each call, so the answer follows a layout change. A symbol may
// sit on several keys, of which the first is taken; 0 means none has it. The list belongs to the
// caller and must be freed.
xcb_keycode_t keycodeOf(xcb_keysym_t symbol)
{
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection());
    xcb_keycode_t* keys = xcb_key_symbols_get_keycode(symbols, symbol);
    const xcb_keycode_t key = keys ? keys[0] : 0;
    std::free(keys);
    xcb_key_symbols_free(symbols);
    return key;
}

// Makes an event by hand for the filter, without the server. Fields not set here stay zero. It
// serves for releases too, as XCB gives both the same layout.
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
    // The keys are copied into the guard because it outlives the argument. Lock keys toggle, so a
    // second press puts them back as they were.
    return qScopeGuard([keys] {
        for (const QString& key : keys)
            xdotool({QStringLiteral("key"), key});
    });
}

bool setLayout(const QString& layout)
{
    // execute() waits for the program to end and gives a negative number when it crashes or cannot
    // start, so only a real success compares equal to 0.
    return QProcess::execute(QStringLiteral("setxkbmap"), {layout}) == 0;
}

// The helper's report of a press of symbol with exactly the modifiers.
QString seenKey(xcb_keysym_t symbol, unsigned modifiers)
{
    // Both numbers are in hexadecimal: L with Super and Alt is symbol 6c with 40 + 8, so the line
    // reads "key 6c 48".
    return QStringLiteral("key %1 %2").arg(symbol, 0, 16).arg(modifiers, 0, 16);
}

// Types the keys, then a plain X, and returns what the window saw up to the X.
QStringList typeInto(OtherXClient& window, const QStringList& keys)
{
    // The X marks the end. Keys arrive in the order typed, so once it is reported, a key missing
    // from the lines before it did not reach the window.
    xdotool(QStringList{QStringLiteral("key")} + keys + QStringList{QStringLiteral("x")});
    return window.linesUntil(seenKey(XK_x, 0));
}

// A helper holding L with each of the modifier masks, given as numbers.
QStringList holdL(std::initializer_list<unsigned> masks)
{
    // The masks are passed in decimal: Super+Alt is 64 + 8, so the arguments become grab, l, 72.
    QStringList arguments{QStringLiteral("grab"), QStringLiteral("l")};
    for (unsigned mask : masks)
        arguments << QString::number(mask);
    return arguments;
}

// All four lock states of the chord: 72 plain, 74 with Caps Lock, 88 with Num Lock and 90 with
// both. A helper that gets them all proves that nobody else holds one.
const QStringList everyLockOfSuperAltL =
    holdL({superAlt, superAlt | XCB_MOD_MASK_LOCK, superAlt | numLock, superAlt | locks});

// Our grab, counting the presses and keyboard changes it reports.
struct ListeningGrab {
    X11HotKeyGrab hotKey;
    int presses = 0;
    int keyboardChanges = 0;

    ListeningGrab()
    {
        // The callbacks keep a pointer to this object, so it must stay where it was made.
        hotKey.listen([this] { ++presses; }, [this] { ++keyboardChanges; });
    }
    HotKeyGrab::Result grab(const KeyChord& chord = superAltL) { return hotKey.grab(chord); }
    void ungrab() { hotKey.ungrab(); }
};

} // namespace

class X11HotKeyGrabTest : public QObject {
    Q_OBJECT

private slots:
    void pressWhileAnotherWindowHasFocus_data();
    void pressWhileAnotherWindowHasFocus();
    void chordsOfEveryKind_data();
    void chordsOfEveryKind();
    void otherKeysGoWhereTheyWould();
    void filterTakesOnlyOurPress_data();
    void filterTakesOnlyOurPress();
    void takenKeyLeavesNothingGrabbed_data();
    void takenKeyLeavesNothingGrabbed();
    void ungrabReleasesTheKey();
    void newLayoutIsReportedAndGrabbedAgain();
};

void X11HotKeyGrabTest::pressWhileAnotherWindowHasFocus_data()
{
    // Each row names the keys to press and the state bits they should turn on: 0, 16 for Num Lock,
    // 2 for Caps Lock, 18 for both.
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
    QCOMPARE(grab.grab(), HotKeyGrab::Result::grabbed);
    OtherXClient window({QStringLiteral("window")});
    QCOMPARE(window.answer(), QStringLiteral("ready"));
    const auto restoreLocks = toggleLocks(lockKeys);
    // Makes sure the locks really are as the row says; otherwise the rest would test the plain
    // chord again.
    QCOMPARE(OtherXClient::modifierState() & locks, lockState);

    const QStringList seen = typeInto(window, {QStringLiteral("super+alt+l")});
    // The window must not see the L at all, with the lock bits counted into the state it would
    // have reported.
    QVERIFY2(!seen.contains(seenKey(XK_l, superAlt | lockState)), qPrintable(seen.join(u", ")));
    QTRY_COMPARE(grab.presses, 1);
    // Handles whatever is still queued, so that a press reported twice would show in the next
    // check.
    QCoreApplication::processEvents();
    QCOMPARE(grab.presses, 1);
}

void X11HotKeyGrabTest::chordsOfEveryKind_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    // A letter, a function key, Space and a digit, as each kind of key has to be turned into an X
    // symbol.
    QTest::addRow("Ctrl+Alt+K") << int(Qt::ControlModifier | Qt::AltModifier) << int(Qt::Key_K)
                                << QStringLiteral("ctrl+alt+k");
    QTest::addRow("Shift+Super+F5") << int(Qt::ShiftModifier | Qt::MetaModifier) << int(Qt::Key_F5)
                                    << QStringLiteral("shift+super+F5");
    QTest::addRow("Ctrl+Space") << int(Qt::ControlModifier) << int(Qt::Key_Space)
                                << QStringLiteral("ctrl+space");
    QTest::addRow("Alt+digit") << int(Qt::AltModifier) << int(Qt::Key_7) << QStringLiteral("alt+7");
}

void X11HotKeyGrabTest::chordsOfEveryKind()
{
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(QString, typed);
    ListeningGrab grab;
    const KeyChord chord{Qt::KeyboardModifiers(modifiers), Qt::Key(key)};
    QCOMPARE(grab.grab(chord), HotKeyGrab::Result::grabbed);

    // No window is opened here: a grabbed key needs none to have the focus.
    QVERIFY(xdotool({QStringLiteral("key"), typed}));
    QTRY_COMPARE(grab.presses, 1);
}

void X11HotKeyGrabTest::otherKeysGoWhereTheyWould()
{
    ListeningGrab grab;
    QCOMPARE(grab.grab(), HotKeyGrab::Result::grabbed);
    OtherXClient window({QStringLiteral("window")});
    QCOMPARE(window.answer(), QStringLiteral("ready"));

    // L with other modifiers or with none, among them each half of Super+Alt. Every one has to
    // reach the window with exactly its own state.
    const QStringList seen = typeInto(window, {QStringLiteral("ctrl+l"), QStringLiteral("l"),
                                               QStringLiteral("super+l"), QStringLiteral("alt+l")});
    for (const QString& key : {seenKey(XK_l, XCB_MOD_MASK_CONTROL), seenKey(XK_l, 0),
                               seenKey(XK_l, super), seenKey(XK_l, alt)})
        QVERIFY2(seen.contains(key), qPrintable(key + u" not in " + seen.join(u", ")));
    // Lets a press that was wrongly sent to us arrive before the count is read.
    QCoreApplication::processEvents();
    QCOMPARE(grab.presses, 0);
}

void X11HotKeyGrabTest::filterTakesOnlyOurPress_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("onRoot");
    QTest::addColumn<bool>("taken");
    // Key codes come from the server's current map, so the table does not depend on fixed numbers.
    const int l = keycodeOf(XK_l);
    const int k = keycodeOf(XK_k);
    // Converts the state to int, because the streamed types have to match the columns exactly.
    const auto row = [](const char* name, int type, int key, unsigned state, bool onRoot,
                        bool taken) {
        QTest::addRow("%s", name) << type << key << int(state) << onRoot << taken;
    };
    row("Super+Alt+L", XCB_KEY_PRESS, l, superAlt, true, true);
    row("Super+Alt+L, Caps Lock", XCB_KEY_PRESS, l, superAlt | XCB_MOD_MASK_LOCK, true, true);
    row("Super+Alt+L, Num Lock", XCB_KEY_PRESS, l, superAlt | numLock, true, true);
    row("Super+Alt+L, both locks", XCB_KEY_PRESS, l, superAlt | locks, true, true);
    // Mouse buttons share the state field with the modifiers, so their bits have to be left out of
    // the comparison.
    row("Super+Alt+L, mouse button held", XCB_KEY_PRESS, l, superAlt | XCB_KEY_BUT_MASK_BUTTON_1,
        true, true);
    // Shift is no lock: with it held, this is a different chord and must pass.
    row("Super+Alt+Shift+L", XCB_KEY_PRESS, l, superAlt | XCB_MOD_MASK_SHIFT, true, false);
    row("Ctrl+L", XCB_KEY_PRESS, l, XCB_MOD_MASK_CONTROL, true, false);
    row("Alt+L", XCB_KEY_PRESS, l, alt, true, false);
    row("L", XCB_KEY_PRESS, l, 0, true, false);
    row("Super+Alt+K", XCB_KEY_PRESS, k, superAlt, true, false);
    row("release", XCB_KEY_RELEASE, l, superAlt, true, false);
    // The top bit of the type marks an event that a client sent with SendEvent instead of a real
    // key press.
    row("sent by a client", XCB_KEY_PRESS | 0x80, l, superAlt, true, false);
    row("to another window", XCB_KEY_PRESS, l, superAlt, false, false);
}

void X11HotKeyGrabTest::filterTakesOnlyOurPress()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(int, state);
    QFETCH(bool, onRoot);
    QFETCH(bool, taken);
    ListeningGrab grab;
    QCOMPARE(grab.grab(), HotKeyGrab::Result::grabbed);
    // Any number but the root's will do as the other window, since the event goes straight to the
    // filter and the server never sees it.
    xcb_key_press_event_t event = keyEvent(std::uint8_t(type), xcb_keycode_t(key),
                                           std::uint16_t(state), onRoot ? root() : root() + 1);

    // True tells Qt to drop the event, so it may be returned only for our own press.
    QCOMPARE(grab.hotKey.nativeEventFilter("xcb_generic_event_t", &event, nullptr), taken);
    QCOMPARE(grab.presses, taken ? 1 : 0);
}

void X11HotKeyGrabTest::takenKeyLeavesNothingGrabbed_data()
{
    QTest::addColumn<unsigned>("heldModifiers");
    // The helper holds a single lock state in each row. The others are free, so part of our grab
    // can succeed before it meets the one that is taken.
    QTest::addRow("Super+Alt+L") << superAlt;
    QTest::addRow("Super+Alt+L with Num Lock") << (superAlt | numLock);
    QTest::addRow("Super+Alt+L with both locks") << (superAlt | locks);
}

void X11HotKeyGrabTest::takenKeyLeavesNothingGrabbed()
{
    QFETCH(unsigned, heldModifiers);
    X11HotKeyGrab grab;
    {
        // The inner scope ends this helper, and its hold on the key, before the second one tries;
        // otherwise that one would find the key taken by the first.
        OtherXClient holder(holdL({heldModifiers}));
        QCOMPARE(holder.answer(), QStringLiteral("grabbed"));
        // One lock state held elsewhere is enough to refuse the whole chord.
        QCOMPARE(grab.grab(superAltL), HotKeyGrab::Result::taken);
    }
    // Whatever part of ours had succeeded was let go with the failure.
    OtherXClient after(everyLockOfSuperAltL);
    // The second helper asks for all four lock states while our object still exists, so anything
    // left grabbed would make it answer "taken".
    QCOMPARE(after.answer(), QStringLiteral("grabbed"));
}

void X11HotKeyGrabTest::ungrabReleasesTheKey()
{
    ListeningGrab grab;
    QCOMPARE(grab.grab(), HotKeyGrab::Result::grabbed);
    // A temporary helper that is gone after this line. It shows that the grab is real to other
    // clients, not just noted on our side.
    QCOMPARE(OtherXClient(holdL({superAlt})).answer(), QStringLiteral("taken"));

    grab.ungrab();
    QCOMPARE(OtherXClient(everyLockOfSuperAltL).answer(), QStringLiteral("grabbed"));
    // After the release, even a perfect match has to pass the filter without being taken or
    // counted.
    xcb_key_press_event_t press = keyEvent(XCB_KEY_PRESS, keycodeOf(XK_l), superAlt, root());
    QVERIFY(!grab.hotKey.nativeEventFilter("xcb_generic_event_t", &press, nullptr));
    QCOMPARE(grab.presses, 0);
}

void X11HotKeyGrabTest::newLayoutIsReportedAndGrabbedAgain()
{
    // Made before anything is checked, so the layout is put back even when a check fails and
    // leaves the test early.
    const auto restoreLayout = qScopeGuard([] { setLayout(QStringLiteral("us")); });
    ListeningGrab grab;
    QCOMPARE(grab.grab(), HotKeyGrab::Result::grabbed);
    // Remembered from the old layout, to be compared after the change.
    const xcb_keycode_t qwertyL = keycodeOf(XK_l);

    QVERIFY(setLayout(QStringLiteral("dvorak")));
    // One change of layout may be reported more than once, so any number above 0 will do.
    QTRY_VERIFY(grab.keyboardChanges > 0);
    // Grabs again without an ungrab() first, so the call itself has to let go of the old key code.
    // The N typed below shows whether it did.
    QCOMPARE(grab.grab(), HotKeyGrab::Result::grabbed);
    // Without a different key code for L, the rest would pass even if the grab had stayed on the
    // old key.
    QVERIFY(keycodeOf(XK_l) != qwertyL);

    // The key that was L is N in Dvorak, and free again; L on its new key is ours.
    OtherXClient window({QStringLiteral("window")});
    QCOMPARE(window.answer(), QStringLiteral("ready"));
    const QStringList seen =
        typeInto(window, {QStringLiteral("super+alt+n"), QStringLiteral("super+alt+l")});
    // N sits on the old key and must reach the window with Super+Alt; L on its new key must not.
    QVERIFY2(seen.contains(seenKey(XK_n, superAlt)) && !seen.contains(seenKey(XK_l, superAlt)),
             qPrintable(seen.join(u", ")));
    QTRY_COMPARE(grab.presses, 1);
}

KOVANI_XVFB_TEST_MAIN(X11HotKeyGrabTest)
#include "X11HotKeyGrabTest.moc"
