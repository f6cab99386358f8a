/*
 * Checks the client side of the portal's global shortcuts: asking whether they are offered,
 * registering one in two steps, reacting to activations and noticing that the portal has gone.
 * Each test but the one for trigger texts builds a Rig, with a private bus, the fake portal and
 * the object under test on separate connections. Answers travel over the bus, so a test starts an
 * action, waits on the matching spy and then compares what the client reported with what the
 * portal recorded.
 */
#include "platform/hotkey/PortalShortcuts.h"

#include "platform/PrivateBus.h"
#include "platform/hotkey/FakePortal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// The order of the members matters, since each is built from those above it: the bus gives the
// address, the connection goes into the shortcuts, and the spies watch them. The portal is
// connected from the start but has no service name until a test calls start().
struct Rig {
    PrivateBus bus;
    FakePortal portal{bus.address()};
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("ours"));
    PortalShortcuts shortcuts{ours};
    QSignalSpy offered{&shortcuts, &PortalShortcuts::offered};
    QSignalSpy bound{&shortcuts, &PortalShortcuts::bound};
    QSignalSpy activated{&shortcuts, &PortalShortcuts::activated};
    QSignalSpy lost{&shortcuts, &PortalShortcuts::lost};

    // Frees the connection's name. Otherwise connectToBus() in the next Rig would return this
    // connection, which leads to the old bus, instead of opening a new one.
    ~Rig() { QDBusConnection::disconnectFromBus(QStringLiteral("ours")); }
};

} // namespace

class PortalShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void probe_data();
    void probe();
    void registersInBothSteps();
    void refusedRegistration();
    void actsOnItsOwnActivationOnly();
    void portalGoingAway();
    void triggers_data();
    void triggers();
};

void PortalShortcutsTest::probe_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("offersShortcuts");
    QTest::addRow("offered") << true << true;
    QTest::addRow("a portal without global shortcuts") << true << false;
    QTest::addRow("no portal") << false << false;
}

void PortalShortcutsTest::probe()
{
    QFETCH(bool, running);
    QFETCH(bool, offersShortcuts);
    Rig rig;
    rig.portal.offersShortcuts = offersShortcuts;
    if (running)
        QVERIFY(rig.portal.start());

    rig.shortcuts.probe();
    // The answer comes in every row, with or without a portal, and the verdict is its argument. A
    // wait that runs out is therefore a failure, not a "no".
    QVERIFY(rig.offered.wait());
    QCOMPARE(rig.offered.first().first().toBool(), running && offersShortcuts);
}

void PortalShortcutsTest::registersInBothSteps()
{
    Rig rig;
    QVERIFY(rig.portal.start());

    // One call leads to two requests, CreateSession and then BindShortcuts; bound is reported
    // after both.
    rig.shortcuts.bind(KeyChord::restDefault());
    QVERIFY(rig.bound.wait());
    QCOMPARE(rig.bound.first().first().toBool(), true);

    // The same entry is expected in both requests. Super+Alt+L becomes ALT+LOGO+l, with Super
    // written as LOGO and the letter in lower case.
    const QList<Shortcut> expected{
        {QStringLiteral("rest"),
         {{QStringLiteral("description"), QStringLiteral("Start a rest")},
          {QStringLiteral("preferred_trigger"), QStringLiteral("ALT+LOGO+l")}}}};
    QCOMPARE(rig.portal.created.size(), 1);
    QCOMPARE(rig.portal.created.first().value(QStringLiteral("session_handle_token")),
             QStringLiteral("kovani"));
    QCOMPARE(rig.portal.createdShortcuts, QList<QList<Shortcut>>{expected});
    // The handle has to come from the first Response, because the fake portal makes it up itself.
    QCOMPARE(rig.portal.boundSession, sessionPath);
    QCOMPARE(rig.portal.boundShortcuts, QList<QList<Shortcut>>{expected});
}

void PortalShortcutsTest::refusedRegistration()
{
    Rig rig;
    QVERIFY(rig.portal.start());
    // Any code but 0 refuses. The first step already fails, so the client must report false and
    // never send the second.
    rig.portal.responseCode = 1;

    rig.shortcuts.bind(KeyChord::restDefault());
    QVERIFY(rig.bound.wait());
    QCOMPARE(rig.bound.first().first().toBool(), false);
    QVERIFY(rig.portal.boundShortcuts.isEmpty());
}

void PortalShortcutsTest::actsOnItsOwnActivationOnly()
{
    Rig rig;
    QVERIFY(rig.portal.start());
    rig.shortcuts.bind(KeyChord::restDefault());
    QVERIFY(rig.bound.wait());

    // Each of the first two is wrong in one part, the id or the session. Only the third matches in
    // both.
    rig.portal.activate(sessionPath, QStringLiteral("another"));
    rig.portal.activate(QStringLiteral("/org/freedesktop/portal/desktop/session/9/other"),
                        QStringLiteral("rest"));
    rig.portal.activate(sessionPath, QStringLiteral("rest"));
    // Signals from one sender arrive in order: once the last is in, the others were judged.
    QVERIFY(rig.activated.wait());
    QCOMPARE(rig.activated.size(), 1);
}

void PortalShortcutsTest::portalGoingAway()
{
    Rig rig;
    QVERIFY(rig.portal.start());
    rig.shortcuts.bind(KeyChord::restDefault());
    QVERIFY(rig.bound.wait());

    // Only the name is given up, so the client must notice the change of owner, not a broken
    // connection.
    rig.portal.leave();
    QVERIFY(rig.lost.wait());
    QCOMPARE(rig.lost.size(), 1);
}

void PortalShortcutsTest::triggers_data()
{
    // The modifiers and the key pass through the table as plain numbers and are turned back into
    // Qt's types for the call.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("trigger");
    QTest::addRow("Super+Alt+L") << int(Qt::MetaModifier | Qt::AltModifier) << int(Qt::Key_L)
                                 << QStringLiteral("ALT+LOGO+l");
    QTest::addRow("Ctrl+Shift+F5") << int(Qt::ControlModifier | Qt::ShiftModifier)
                                   << int(Qt::Key_F5) << QStringLiteral("CTRL+SHIFT+F5");
    QTest::addRow("Ctrl+Space") << int(Qt::ControlModifier) << int(Qt::Key_Space)
                                << QStringLiteral("CTRL+space");
    // A key that cannot be named gives an empty text, not a trigger made of the modifiers alone.
    QTest::addRow("a key without a name here")
        << int(Qt::ControlModifier) << int(Qt::Key_VolumeUp) << QString();
}

void PortalShortcutsTest::triggers()
{
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(QString, trigger);
    QCOMPARE(PortalShortcuts::triggerOf({Qt::KeyboardModifiers(modifiers), Qt::Key(key)}), trigger);
}

QTEST_GUILESS_MAIN(PortalShortcutsTest)
#include "PortalShortcutsTest.moc"
