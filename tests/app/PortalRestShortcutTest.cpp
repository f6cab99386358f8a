#include "app/PortalRestShortcut.h"

#include "FakeHotKeyGrab.h"
#include "app/RestHotKey.h"
#include "platform/PrivateBus.h"
#include "platform/hotkey/FakePortal.h"
#include "support/ModelRig.h"

#include <QTest>

namespace {

// The application's pairing: a model, the grab's hot key over a fake grab, and the portal on a
// private bus.
struct Rig {
    // The grab cannot be had, as on a Wayland session: whatever works, works through the portal.
    Rig()
        : model(modelRig.make())
        , log(timeline, 1000)
        , hotKey(
              std::make_unique<FakeHotKeyGrab>(log), KeyChord::restDefault(),
              [this] { model.beginQuickRest(); }, &timeline)
    {
        log.failure = HotKeyGrab::Result::unsupported;
    }
    ~Rig() { QDBusConnection::disconnectFromBus(QStringLiteral("app")); }

    // As the application's hot key does, before the portal's pairing is made.
    QMetaObject::Connection forwardGrabState()
    {
        return QObject::connect(&hotKey, &RestHotKey::stateChanged, &model,
                                [this] { model.setRestShortcutState(hotKey.state()); });
    }
    // Launch as the application does, and let the portal's answers come in.
    void launch()
    {
        hotKey.installAtLaunch();
        shortcut.start();
    }

    PrivateBus bus;
    FakePortal portal{bus.address()};
    ModelRig modelRig;
    AppModel& model;
    ManualCalls timeline;
    FakeGrabLog log;
    RestHotKey hotKey;
    QMetaObject::Connection grabState = forwardGrabState();
    PortalRestShortcut shortcut{
        model, hotKey, QDBusConnection::connectToBus(bus.address(), QStringLiteral("app"))};
};

} // namespace

class PortalRestShortcutTest : public QObject {
    Q_OBJECT

private slots:
    void portalServesInsteadOfTheGrab();
};

void PortalRestShortcutTest::portalServesInsteadOfTheGrab()
{
    Rig rig;
    QVERIFY(rig.portal.start());
    rig.launch();
    QTRY_COMPARE(rig.model.restShortcutState(), RestShortcutState::working);
    QTRY_VERIFY(!rig.hotKey.handlerInstalled());
    QVERIFY(rig.shortcut.inUse());

    rig.portal.activate(sessionPath, QStringLiteral("rest"));
    QTRY_VERIFY(rig.model.isResting(ReminderKind::eyes));

    // A new chord goes to the portal, not to the grab.
    const int grabs = int(rig.log.grabbed.size());
    rig.model.setRestShortcut(QStringLiteral("Ctrl+Alt+K"));
    QTRY_COMPARE(rig.portal.created.size(), 2);
    QTRY_COMPARE(rig.model.restShortcutState(), RestShortcutState::working);
    QCOMPARE(rig.portal.createdShortcuts.last().first().options.value(
                 QStringLiteral("preferred_trigger")),
             QStringLiteral("CTRL+ALT+k"));
    QCOMPARE(rig.log.grabbed.size(), grabs);

    // Without the portal, the grab is tried again.
    rig.portal.leave();
    QTRY_VERIFY(rig.hotKey.handlerInstalled());
    QVERIFY(!rig.shortcut.inUse());
    QCOMPARE(rig.log.grabbed.size(), grabs + 2);
    QCOMPARE(rig.model.restShortcutState(), RestShortcutState::unsupported);
}

QTEST_GUILESS_MAIN(PortalRestShortcutTest)
#include "PortalRestShortcutTest.moc"
