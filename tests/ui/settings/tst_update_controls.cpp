/*
 * Drives the update controls on the settings window's about page and the release entry in the menu
 * panel against three feeds: a local server offering a newer version, an address that refuses
 * connections, and no feed at all. Each test gives the feed's address to a SettingsRig, calls
 * make() and open(), then clicks tab3 and waits, because the controls cannot be read before that
 * tab has built them. The panel is built on the rig's own model, updates and history, so a check
 * started in settings also decides what the panel offers.
 */
#include "ui/menu/MenuPanel.h"
#include "ui/settings/SettingsRig.h"
#include "update/FeedServer.h"

#include <QTcpServer>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_MenuPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_SettingsPlugin)

namespace {

const QByteArray feedPath = "/kovani/version.json";

// An address on 127.0.0.1 where nothing listens.
QUrl deadFeed()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Read while the probe still listens, since serverPort() is 0 once it is closed.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/kovani/version.json").arg(port));
}

QString text(const SettingsRig& rig, const char* name)
{
    // The item is used unchecked, so it must exist already; an item without a text property reads
    // as an empty string.
    return rig.item(QLatin1String(name))->property("text").toString();
}

bool shown(const SettingsRig& rig, const char* name)
{
    // isVisible() is the effective state: it is also false when only a parent is hidden.
    return rig.item(QLatin1String(name))->isVisible();
}

} // namespace

class UpdateControlsTest : public QObject {
    Q_OBJECT

private slots:
    void checkFindsANewerVersion();
    void deadAddressCannotConnect();
    void withoutAFeedOnlyANote();
};

void UpdateControlsTest::checkFindsANewerVersion()
{
    // Declared before the rig and so destroyed after it.
    FeedServer server;
    server.serve(feedPath, FeedServer::Mode::reply,
                 FeedServer::response(
                     200, R"({"version": "1.2.0", "url": "https://example.org/kovani/1.2.0"})"));
    SettingsRig rig(server.url(feedPath));
    rig.make();
    // The menu panel offers a newer version between the second card and the divider, and
    // nothing there before one is known.
    MenuPanel panel(rig.qml, *rig.rig.model, rig.updates, rig.history, nullptr);
    panel.show(QRect(100, 0, 22, 22));
    QVERIFY(QTest::qWaitForWindowExposed(panel.window()));
    QQuickItem* entry =
        SettingsRig::find(panel.window()->contentItem(), QStringLiteral("releaseEntry"));
    QVERIFY(entry);
    QVERIFY(!entry->isVisible());

    rig.open();
    rig.click(QStringLiteral("tab3"));
    QTRY_VERIFY(rig.item(QStringLiteral("checkButton")));

    QCOMPARE(text(rig, "checkButton"), "Check for Updates");
    QVERIFY(!shown(rig, "downloadButton"));
    QCOMPARE(text(rig, "updateNote"), QString());
    QVERIFY(!shown(rig, "packagedNote"));
    rig.click(QStringLiteral("checkButton"));
    // Read without waiting: the button must have changed by the time click() returns.
    QCOMPARE(text(rig, "checkButton"), "Checking…");
    QVERIFY(!rig.item(QStringLiteral("checkButton"))->isEnabled());

    QTRY_COMPARE(text(rig, "updateNote"), "Version 1.2.0 is available.");
    QVERIFY(shown(rig, "updateNote"));
    QVERIFY(shown(rig, "downloadButton"));
    QCOMPARE(text(rig, "downloadButton"), "Download 1.2.0");
    QCOMPARE(text(rig, "checkButton"), "Check for Updates");
    // The click's request is the only one; building and opening the windows asked nothing.
    QCOMPARE(server.requests().size(), 1);

    // The entry found before the check is the one that must appear, not a new item.
    panel.show(QRect(100, 0, 22, 22));
    QTRY_VERIFY(entry->isVisible());
    QCOMPARE(entry->property("text").toString(), "Version 1.2.0 is available");
    rig.rig.model->setLanguageChoice(LanguageChoice::zh);
    QTRY_COMPARE(entry->property("text").toString(), "有新版本 1.2.0");
}

void UpdateControlsTest::deadAddressCannotConnect()
{
    SettingsRig rig(deadFeed());
    rig.make();
    rig.open();
    rig.click(QStringLiteral("tab3"));
    QTRY_VERIFY(rig.item(QStringLiteral("checkButton")));
    // Measured while the note is still empty, to compare once it holds text.
    const qreal height = rig.item(QStringLiteral("updateControls"))->height();

    rig.click(QStringLiteral("checkButton"));
    QTRY_COMPARE_WITH_TIMEOUT(text(rig, "updateNote"), "Couldn’t connect.", 8000);
    // The note takes the line kept for it: nothing above it moves.
    QCOMPARE(rig.item(QStringLiteral("updateControls"))->height(), height);
    QVERIFY(!shown(rig, "downloadButton"));
    QVERIFY(rig.item(QStringLiteral("checkButton"))->isEnabled());
}

// Without a feed there is nothing to check: no controls on the about page, no entry in the
// panel, and a note on where updates come from.
void UpdateControlsTest::withoutAFeedOnlyANote()
{
    // Braces are needed: with parentheses this line would declare a function.
    SettingsRig rig{QUrl()};
    rig.make();
    rig.open();
    rig.click(QStringLiteral("tab3"));
    QTRY_VERIFY(rig.item(QStringLiteral("packagedNote")));

    QVERIFY(shown(rig, "packagedNote"));
    QCOMPARE(text(rig, "packagedNote"), "Updates come with the package.");
    // The name doubles as the failure message. All three items must exist even while hidden, as
    // shown() does not check for null.
    for (const char* control : {"checkButton", "downloadButton", "updateNote"})
        QVERIFY2(!shown(rig, control), control);
    rig.rig.model->setLanguageChoice(LanguageChoice::zh);
    QTRY_COMPARE(text(rig, "packagedNote"), "更新随软件包一同提供。");

    MenuPanel panel(rig.qml, *rig.rig.model, rig.updates, rig.history, nullptr);
    panel.show(QRect(100, 0, 22, 22));
    QVERIFY(QTest::qWaitForWindowExposed(panel.window()));
    QQuickItem* entry =
        SettingsRig::find(panel.window()->contentItem(), QStringLiteral("releaseEntry"));
    QVERIFY(entry && !entry->isVisible());
}

QTEST_MAIN(UpdateControlsTest)
#include "tst_update_controls.moc"
