#include "platform/x11/OtherXClient.h"
#include "platform/x11/XvfbTestMain.h"
#include "platform/x11activity/X11FullScreenWait.h"
#include "platform/x11activity/X11IdleWatch.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

using namespace std::chrono_literals;

namespace {

bool wmctrl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("wmctrl"), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

// The window the window manager calls active, from xdotool; 0 when none.
unsigned long activeWindow()
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    process.waitForFinished(10000);
    return process.readAllStandardOutput().trimmed().toULong();
}

// A mapped top-level window of this process, marked with its process id as Qt marks ours.
class OwnWindow {
public:
    OwnWindow()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 200,
                          100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const char* name = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
        const auto pid = std::uint32_t(QCoreApplication::applicationPid());
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, atom->atom,
                            XCB_ATOM_CARDINAL, 32, 1, &pid);
        std::free(atom);
        xcb_map_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    ~OwnWindow() { xcb_disconnect(m_connection); }
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;

    unsigned long id() const { return m_window; }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window;
};

} // namespace

// Input idleness from the XSync idle counter, driven with xdotool, and a full-screen window of
// another client under a window manager that says which window is active.
class X11ActivityTest : public QObject {
    Q_OBJECT

private slots:
    void idleStartsAndEndsWithInput();
    void noIdleWhileTyping();
    void fullScreenNeedsAWindowManagerThatTells();
    void fullScreenFollowsTheActiveWindow();
    void cleanupTestCase();

private:
    std::unique_ptr<QProcess> m_windowManager;
};

void X11ActivityTest::idleStartsAndEndsWithInput()
{
    X11IdleWatch watch;
    QVERIFY(watch.isAvailable());
    QCOMPARE(watch.unavailableReason(), UnavailableReason::none);
    QSignalSpy started(&watch, &IdleWatch::idleStarted);
    QSignalSpy ended(&watch, &IdleWatch::idleEnded);
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("10"), QStringLiteral("10")}));
    watch.setThreshold(1s);

    for (int spell = 0; spell < 2; ++spell) {
        QVERIFY(started.wait(5000));
        QCOMPARE(started.size(), 1);
        QVERIFY(started.takeFirst().at(0).value<std::chrono::seconds>() >= 1s);
        QVERIFY(ended.isEmpty());
        QVERIFY(xdotool(
            {QStringLiteral("mousemove"), QString::number(20 + spell), QStringLiteral("20")}));
        QVERIFY(ended.wait(5000));
        QCOMPARE(ended.size(), 1);
        ended.clear();
    }
}

void X11ActivityTest::noIdleWhileTyping()
{
    X11IdleWatch watch;
    QSignalSpy started(&watch, &IdleWatch::idleStarted);
    // Well above the time between two presses, even when xdotool is slow to start.
    watch.setThreshold(2s);
    for (int press = 0; press < 8; ++press) {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift")}));
        QTest::qWait(250);
    }
    QVERIFY(started.isEmpty());
    // A longer threshold set during the quiet time counts from the last input.
    watch.setThreshold(3s);
    QTest::qWait(1000);
    QVERIFY(started.isEmpty());
    QVERIFY(started.wait(5000));
    QVERIFY(started.first().at(0).value<std::chrono::seconds>() >= 3s);
}

void X11ActivityTest::fullScreenNeedsAWindowManagerThatTells()
{
    X11FullScreenWait bare;
    QVERIFY(!bare.isAvailable());
    QVERIFY(!bare.isActive());
    QCOMPARE(bare.unavailableReason(), UnavailableReason::desktopDoesNotTell);
}

void X11ActivityTest::fullScreenFollowsTheActiveWindow()
{
    m_windowManager = std::make_unique<QProcess>();
    m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY(m_windowManager->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(wmctrl({QStringLiteral("-m")}), 10000);

    QTRY_VERIFY_WITH_TIMEOUT(X11FullScreenWait().isAvailable(), 10000);
    X11FullScreenWait condition;
    QVERIFY(condition.isAvailable());
    QVERIFY(!condition.isActive());
    QSignalSpy changed(&condition, &WaitCondition::activeChanged);

    OtherXClient other({QStringLiteral("window")});
    QCOMPARE(other.answer(), QStringLiteral("ready"));
    QTRY_VERIFY_WITH_TIMEOUT(wmctrl({QStringLiteral("-r"), QStringLiteral(":ACTIVE:"),
                                     QStringLiteral("-b"), QStringLiteral("add,fullscreen")}),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(condition.isActive(), 5000);
    // Seen at once by one that starts while the window is full screen.
    QVERIFY(X11FullScreenWait().isActive());

    // One of our own windows taking the focus, as the panel does, leaves the verdict as it was.
    {
        OwnWindow own;
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == own.id(), 5000);
        QTest::qWait(200);
        QVERIFY(condition.isActive());
    }
    QTRY_VERIFY_WITH_TIMEOUT(activeWindow() != 0, 5000);

    QVERIFY(wmctrl({QStringLiteral("-r"), QStringLiteral(":ACTIVE:"), QStringLiteral("-b"),
                    QStringLiteral("remove,fullscreen")}));
    QTRY_VERIFY_WITH_TIMEOUT(!condition.isActive(), 5000);
    QCOMPARE(changed.size(), 2);
}

void X11ActivityTest::cleanupTestCase()
{
    if (m_windowManager) {
        m_windowManager->terminate();
        m_windowManager->waitForFinished();
    }
}

KOVANI_XVFB_TEST_MAIN(X11ActivityTest)
#include "X11ActivityTest.moc"
