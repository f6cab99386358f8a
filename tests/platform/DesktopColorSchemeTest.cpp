/*
 * Checks how DesktopColorScheme turns the portal's color-scheme number into an optional bool and
 * hands it to a callback. The portal is played by a peer on a private bus and the object under
 * test has its own connection, so replies and signals pass through a real daemon. They arrive
 * through the event loop, which is why the tests wait with QTRY_COMPARE. Yes, no and no preference
 * are recorded as 1, 0 and -1.
 */
#include "platform/dbus/DesktopColorScheme.h"

#include "platform/BusPeer.h"
#include "platform/PrivateBus.h"

#include <QDBusVariant>
#include <QTest>

namespace {

// The part of the desktop portal that answers the appearance settings.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint scheme = 1;

public slots:
    QDBusVariant Read(const QString& group, const QString& key)
    {
        // The number sits in a variant inside the reply's own variant, so a reader has to unwrap
        // twice.
        if (group == QLatin1String("org.freedesktop.appearance") &&
            key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
        return QDBusVariant(QString());
    }
};

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");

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
    void readsAndFollowsThePortal();
    void strangersAreIgnored();
    void noPortalNoAnswer();
};

void DesktopColorSchemeTest::values_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("dark");
    QTest::newRow("prefers dark") << QVariant(1u) << 1;
    QTest::newRow("prefers light") << QVariant(2u) << 0;
    QTest::newRow("no preference") << QVariant(0u) << -1;
    QTest::newRow("not a number") << QVariant(QStringLiteral("dark")) << -1;
    // Two layers must come off before the 1 is seen and gives dark; stopping after one would give
    // -1.
    QTest::newRow("wrapped twice")
        << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))) << 1;
}

void DesktopColorSchemeTest::values()
{
    QFETCH(QVariant, value);
    QFETCH(int, dark);
    const std::optional<bool> read = DesktopColorScheme::darkFrom(value);
    QCOMPARE(read ? int(*read) : -1, dark);
}

void DesktopColorSchemeTest::readsAndFollowsThePortal()
{
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    BusPeer desktop(bus.address());
    FakePortal portal;
    QVERIFY(desktop.serve(&portal, path, service));
    // Qt keeps connections by name for the whole process and returns the existing one for a known
    // name, so each test uses a different name.
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("ours"));
    QList<int> seen;
    DesktopColorScheme scheme(
        ours, [&seen](std::optional<bool> dark) { seen << (dark ? int(*dark) : -1); });
    QTRY_COMPARE(seen, QList<int>{1});
    // 2 means light, so 0 is appended; the 0 sent next means no preference and appends -1.
    desktop.emitSignal(changed(2));
    QTRY_COMPARE(seen, (QList<int>{1, 0}));
    desktop.emitSignal(changed(0));
    QTRY_COMPARE(seen, (QList<int>{1, 0, -1}));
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
    settle(ours);
    // Nothing new is expected, and a QTRY_COMPARE would pass at once, so a wrongly accepted signal
    // gets time to arrive and append 1.
    QTest::qWait(100);
    QCOMPARE(seen, QList<int>{0});
}

void DesktopColorSchemeTest::noPortalNoAnswer()
{
    PrivateBus bus;
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("ours3"));
    int answers = 0;
    // Counts calls whatever their value: without a portal the callback must not run at all, not
    // even with an empty optional.
    DesktopColorScheme scheme(ours, [&answers](std::optional<bool>) { ++answers; });
    QTest::qWait(300);
    QCOMPARE(answers, 0);
}

QTEST_GUILESS_MAIN(DesktopColorSchemeTest)
#include "DesktopColorSchemeTest.moc"
