#include "history/RestHistory.h"
#include "platform/ChildProcess.h"
#include "platform/x11/OtherXClient.h"
#include "platform/x11/XvfbTestMain.h"
#include "support/ModelRig.h"
#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/menu/MenuBarLabel.h"
#include "ui/menu/MenuPanel.h"
#include "update/UpdateCenter.h"
#include "update/UpdateLookup.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_MenuPlugin)

namespace {

constexpr int qtDefaultSide = 22;
// A panel this tall gives its icons more than Qt's default side.
const QString trayHeight = QStringLiteral("34");

// The side of the picture the icon holds now.
int pictureSide(MenuBarLabel& label)
{
    return label.icon().icon().availableSizes().value(0).height();
}

} // namespace

// The tray icon in a real XEmbed tray (trayer, without a window manager): its picture is drawn
// at the size the tray gives it, and the mouse opens the panel and the menu.
class MenuBarLabelX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureFollowsTheTraySize();
    void mouseOpensThePanelAndTheMenu();

private:
    ChildProcess m_tray;
};

// The tray comes after the application has started, as it may on a desktop; Qt finds it then.
void MenuBarLabelX11Test::initTestCase()
{
    m_tray.process().setStandardInputFile(QProcess::nullDevice());
    m_tray.process().setStandardOutputFile(QProcess::nullDevice());
    m_tray.process().setStandardErrorFile(QProcess::nullDevice());
    QVERIFY(m_tray.start(QStringLiteral("trayer"), {QStringLiteral("--height"), trayHeight}));
}

// Qt makes the icon's window 22 pixels square; this tray makes it taller once it has taken it in.
void MenuBarLabelX11Test::pictureFollowsTheTraySize()
{
    QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    ModelRig rig;
    Appearance appearance;
    MenuBarLabel label(rig.make(), appearance);
    label.show();
    QTRY_VERIFY(label.geometry().height() > qtDefaultSide);
    QTRY_COMPARE(pictureSide(label), label.geometry().height());
}

void MenuBarLabelX11Test::mouseOpensThePanelAndTheMenu()
{
    QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    ModelRig rig;
    AppModel& model = rig.make();
    UpdateCenter updates(std::make_unique<UpdateLookup>(QUrl()));
    Appearance appearance;
    QmlHost qml{appearance};
    RestHistory history(rig.dir.filePath(QStringLiteral("Kovani/history.sqlite")), rig.clock.now());
    MenuPanel panel(qml, model, updates, history, nullptr);
    MenuBarLabel label(model, appearance);
    panel.attach(label);
    label.show();
    // In the tray's panel, which makes it taller than Qt does.
    QTRY_VERIFY(label.geometry().height() > qtDefaultSide);
    const QPoint icon = label.geometry().center();
    QVERIFY(xdotool(
        {QStringLiteral("mousemove"), QString::number(icon.x()), QString::number(icon.y())}));

    // Both presses of a double click have been taken in once the tray reported the second.
    QSignalSpy activations(&label.icon(), &QSystemTrayIcon::activated);
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                     QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    QTRY_COMPARE(activations.count(), 2);
    QCOMPARE(activations.at(1).at(0).value<QSystemTrayIcon::ActivationReason>(),
             QSystemTrayIcon::DoubleClick);
    QVERIFY(panel.isVisible());

    QMenu* menu = label.icon().contextMenu();
    QVERIFY(menu);
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    QTRY_VERIFY(menu->isVisible());
    menu->close();
}

int main(int argc, char** argv)
{
    return runUnderXvfb<MenuBarLabelX11Test, QApplication>(argc, argv);
}

#include "tst_menu_bar_label_x11.moc"
