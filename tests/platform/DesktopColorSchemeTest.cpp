/*
 * Checks how a desktop's color-scheme value becomes dark, light or no answer, first on bare values
 * and then over a private bus. In the bus tests DesktopColorScheme gets a connection of its own
 * and reports through a callback. FakePortal is served before that object is built, because the
 * first expected answer comes from Read and the later ones from the SettingChanged signals that
 * changed() builds. Expected answers are written as integers: 1 for dark, 0 for light, -1 for an
 * empty optional.
 */
#include "platform/dbus/DesktopColorScheme.h"

#include "platform/BusPeer.h"
#include "platform/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <QTest>

namespace {

// The part of the desktop portal that answers the appearance settings.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Answered by Read, so a test that wants another start value sets it before building the
    // DesktopColorScheme, as strangersAreIgnored does with 2.
    uint scheme = 1;

public slots:
    QDBusVariant Read(const QString& group, const QString& key) const
    {
        // The slot's return type is already a variant and the value inside is wrapped again, so
        // the number arrives two variants deep, the shape that the "wrapped twice" row checks
        // without a bus.
        if (group == QLatin1String("org.freedesktop.appearance") &&
            key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
        return QDBusVariant(QString());
    }
};

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");

// Wraps the value once, where Read wraps it twice, so the bus tests cover both depths.
BusPeer::Signal changed(uint scheme)
{
    return {path,
            QStringLiteral("org.freedesktop.portal.Settings"),
            QStringLiteral("SettingChanged"),
            {QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
             QVariant::fromValue(QDBusVariant(scheme))}};
}

} // namespace

// The desktop's light or dark preference, read from the portal and followed.
class DesktopColorSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void readsAndFollowsThePortal_data();
    void readsAndFollowsThePortal();
    void strangersAreIgnored();
    void noPortalNoAnswer();
};

void DesktopColorSchemeTest::values_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("dark");
    QTest::newRow("prefers dark") << "KDE" << QVariant(1u) << 1;
    QTest::newRow("prefers light") << "KDE" << QVariant(2u) << 0;
    QTest::newRow("no preference") << "KDE" << QVariant(0u) << -1;
    QTest::newRow("no desktop named") << "" << QVariant(0u) << -1;
    QTest::newRow("GNOME's default style") << "GNOME" << QVariant(0u) << 0;
    // namesGnome has to find GNOME within a colon-separated list: here 0 gives light (0), while
    // the same 0 under KDE gives -1.
    QTest::newRow("GNOME among the names") << "ubuntu:GNOME" << QVariant(0u) << 0;
    QTest::newRow("GNOME prefers dark") << "GNOME" << QVariant(1u) << 1;
    QTest::newRow("GNOME prefers light") << "GNOME" << QVariant(2u) << 0;
    // GNOME is the telling desktop for this row: text converted carelessly to the number 0 would
    // come out as light (0) instead of -1.
    QTest::newRow("not a number") << "GNOME" << QVariant(QStringLiteral("dark")) << -1;
    QTest::newRow("wrapped twice")
        << "KDE" << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))) << 1;
}

void DesktopColorSchemeTest::values()
{
    QFETCH(QString, desktop);
    QFETCH(QVariant, value);
    QFETCH(int, dark);
    const std::optional<bool> read =
        DesktopColorScheme::darkFrom(value, DesktopColorScheme::namesGnome(desktop));
    QCOMPARE(read ? int(*read) : -1, dark);
}

void DesktopColorSchemeTest::readsAndFollowsThePortal_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<int>("noPreference");
    QTest::newRow("GNOME, back to its default: light") << "GNOME" << 0;
    QTest::newRow("elsewhere: no preference") << "XFCE" << -1;
}

void DesktopColorSchemeTest::readsAndFollowsThePortal()
{
    QFETCH(QString, desktop);
    QFETCH(int, noPreference);
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    BusPeer peer(bus.address());
    FakePortal portal;
    QVERIFY(peer.serve(&portal, path, service));
    // QtDBus keeps connections by name for the whole process and returns the existing one for a
    // name in use. With the row's tag in the name, the second row gets a connection to its own bus
    // rather than the first row's.
    QDBusConnection ours = QDBusConnection::connectToBus(
        bus.address(), QStringLiteral("ours-%1").arg(QTest::currentDataTag()));
    QList<int> seen;
    DesktopColorScheme scheme(
        ours, [&seen](std::optional<bool> dark) { seen << (dark ? int(*dark) : -1); }, desktop);
    // Waiting for the answer from Read before any signal goes out fixes the order of the list.
    QTRY_COMPARE(seen, QList<int>{1});
    // portal.scheme stays 1 throughout, so the 0 expected next can only come from the value inside
    // the signal, not from reading the setting again.
    peer.emitSignal(changed(2));
    QTRY_COMPARE(seen, (QList<int>{1, 0}));
    // Sent back to back without a wait: both changes must be reported, in order. On XFCE the list
    // ends as 1, 0, 1, -1, on GNOME as 1, 0, 1, 0.
    peer.emitSignal(changed(1));
    peer.emitSignal(changed(0));
    QTRY_COMPARE(seen, (QList<int>{1, 0, 1, noPreference}));
}

void DesktopColorSchemeTest::strangersAreIgnored()
{
    PrivateBus bus;
    BusPeer desktop(bus.address());
    BusPeer stranger(bus.address());
    FakePortal portal;
    portal.scheme = 2;
    QVERIFY(desktop.serve(&portal, path, service));
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("ours2"));
    QList<int> seen;
    DesktopColorScheme scheme(
        ours, [&seen](std::optional<bool> dark) { seen << (dark ? int(*dark) : -1); });
    QTRY_COMPARE(seen, QList<int>{0});
    stranger.emitSignal(changed(1));
    // The portal's own change comes after the stranger's: once it is seen, the other was judged.
    desktop.emitSignal(changed(1));
    QTRY_COMPARE(seen, (QList<int>{0, 1}));
}

void DesktopColorSchemeTest::noPortalNoAnswer()
{
    PrivateBus bus;
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("ours3"));
    // Counts calls whatever they carry, so reporting an empty optional would fail the test as
    // well.
    int answers = 0;
    DesktopColorScheme scheme(ours, [&answers](std::optional<bool>) { ++answers; });
    // The bus refuses the call to the missing portal before it answers one sent after it, and
    // the refusal is handed to this thread before that answer.
    settle(ours);
    // Runs the handling of the refusal that is now waiting in this thread; without it the count
    // could still be 0 merely because nothing had been processed.
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
}

QTEST_GUILESS_MAIN(DesktopColorSchemeTest)
#include "DesktopColorSchemeTest.moc"
