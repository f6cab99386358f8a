/*
 * Tests how the environment and the command line settle which platform Qt starts on. Each row
 * gives an environment, the arguments as given, the arguments Qt should get and whether that means
 * Wayland; the second function judges the arguments that the first one returned. A separate test
 * checks that QtArguments keeps its own copy of argv.
 */
#include "app/QtArguments.h"

#include <QTest>

#include <array>

namespace {

// Starts from an empty environment, so nothing of the real session gets in. Each entry is split at
// its first equals sign, and “DISPLAY=” sets an empty value, which is not the same as leaving the
// variable out.
QProcessEnvironment environmentOf(const QStringList& variables)
{
    QProcessEnvironment environment;
    for (const QString& variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

} // namespace

// Which platform Qt starts on: XWayland on Wayland sessions unless the user chose one.
class QtArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void platformComesFromTheSession_data();
    void platformComesFromTheSession();
    void argvOutlivesTheCall();
};

void QtArgumentsTest::platformComesFromTheSession_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArrayList>("given");
    QTest::addColumn<QByteArrayList>("started");
    QTest::addColumn<bool>("wayland");

    const QByteArrayList plain{"kovani", "--x"};
    // The option goes right after the program's name. Qt tries the platforms in this list in
    // order, so wayland is used only if xcb can't be loaded.
    const QByteArrayList xwayland{"kovani", "-platform", "xcb;wayland", "--x"};
    const QStringList wayland{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:1"};
    QTest::newRow("X11 session") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << plain
                                 << plain << false;
    QTest::newRow("Wayland with XWayland") << wayland << plain << xwayland << false;
    QTest::newRow("session type alone")
        << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1"} << plain << xwayland << false;
    // Without DISPLAY there is no X server to turn to, so the arguments stay as given and Qt runs
    // on Wayland.
    QTest::newRow("Wayland without XWayland")
        << QStringList{"WAYLAND_DISPLAY=wayland-0"} << plain << plain << true;
    QTest::newRow("empty X display")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY="} << plain << plain << true;
    QTest::newRow("user chose wayland")
        << wayland + QStringList{"QT_QPA_PLATFORM=wayland"} << plain << plain << true;
    QTest::newRow("user chose xcb")
        << wayland + QStringList{"QT_QPA_PLATFORM=xcb"} << plain << plain << false;
    QTest::newRow("empty choice counts as none")
        << wayland + QStringList{"QT_QPA_PLATFORM="} << plain << xwayland << false;
    const QByteArrayList option{"kovani", "-platform", "wayland"};
    // The same list is given and expected: arguments that already name a platform must come back
    // untouched.
    QTest::newRow("option") << wayland << option << option << true;
    const QByteArrayList longOption{"kovani", "--platform", "wayland-egl"};
    QTest::newRow("long option") << wayland << longOption << longOption << true;
    QTest::newRow("option wins over the variable")
        << wayland + QStringList{"QT_QPA_PLATFORM=xcb"} << option << option << true;
}

void QtArgumentsTest::platformComesFromTheSession()
{
    QFETCH(QStringList, environment);
    QFETCH(QByteArrayList, given);
    QFETCH(QByteArrayList, started);
    QFETCH(bool, wayland);

    const QProcessEnvironment session = environmentOf(environment);
    const QByteArrayList arguments = QtArguments::withPreferredPlatform(given, session);
    QCOMPARE(arguments, started);
    QCOMPARE(QtArguments::choosesWayland(arguments, session), wayland);
}

void QtArgumentsTest::argvOutlivesTheCall()
{
    QByteArray name("kovani");
    std::array<char*, 2> given{name.data(), nullptr};
    QtArguments arguments(1, given.data(), environmentOf({"WAYLAND_DISPLAY=w", "DISPLAY=:1"}));
    // Overwrites the caller's buffer. If argv still pointed into it, the first argument would now
    // read “xxxxxx”.
    name.fill('x');
    // The program's name, the added option and its value make three, and the null that ends argv
    // follows at index 3.
    QCOMPARE(arguments.argc(), 3);
    QCOMPARE(QByteArray(arguments.argv()[0]), QByteArray("kovani"));
    QCOMPARE(QByteArray(arguments.argv()[2]), QByteArray("xcb;wayland"));
    QCOMPARE(arguments.argv()[3], nullptr);
}

QTEST_GUILESS_MAIN(QtArgumentsTest)
#include "QtArgumentsTest.moc"
