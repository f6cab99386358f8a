/*
 * Checks how restWindowStyleFor chooses between unmanaged and full-screen rest windows, given a
 * platform name and an environment built for the test. Each row describes one session. The wayland
 * platforms expect full screen, while xcb expects unmanaged windows except under KDE with a
 * Wayland display.
 */
#include "ui/overlay/RestWindowStyle.h"

#include <QTest>

// Which rest windows each desktop gets: the compositor must give them the keyboard.
class RestWindowStyleTest : public QObject {
    Q_OBJECT

private slots:
    void styleFollowsPlatformAndDesktop_data();
    void styleFollowsPlatformAndDesktop();
};

void RestWindowStyleTest::styleFollowsPlatformAndDesktop_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<RestWindowStyle>("style");

    const auto unmanaged = RestWindowStyle::unmanaged;
    const auto fullScreen = RestWindowStyle::fullScreen;
    QTest::newRow("X11 session") << "xcb"
                                 << "GNOME"
                                 << "" << unmanaged;
    QTest::newRow("Plasma on X11") << "xcb"
                                   << "KDE"
                                   << "" << unmanaged;
    // The desktop variable can hold several names separated by colons, as here.
    QTest::newRow("XWayland under mutter") << "xcb"
                                           << "ubuntu:GNOME"
                                           << "wayland-0" << unmanaged;
    QTest::newRow("XWayland under sway") << "xcb"
                                         << "sway"
                                         << "wayland-1" << unmanaged;
    // Differs from Plasma on X11 only in having a Wayland display, and that alone turns the answer
    // to full screen.
    QTest::newRow("XWayland under KWin") << "xcb"
                                         << "KDE"
                                         << "wayland-0" << fullScreen;
    QTest::newRow("Qt's Wayland platform") << "wayland"
                                           << "sway"
                                           << "wayland-1" << fullScreen;
    // Comparing the platform name with exactly "wayland" would miss this one.
    QTest::newRow("Wayland with EGL") << "wayland-egl"
                                      << "GNOME"
                                      << "wayland-0" << fullScreen;
}

void RestWindowStyleTest::styleFollowsPlatformAndDesktop()
{
    QFETCH(QString, platform);
    QFETCH(QString, desktop);
    QFETCH(QString, waylandDisplay);
    QFETCH(RestWindowStyle, style);

    // Starts out empty instead of copying the system's, so the session the test runs in cannot
    // sway the result.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
    // An X11 session is given no such variable at all, rather than an empty one.
    if (!waylandDisplay.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
    QCOMPARE(restWindowStyleFor(platform, environment), style);
}

QTEST_GUILESS_MAIN(RestWindowStyleTest)
#include "tst_rest_window_style.moc"
