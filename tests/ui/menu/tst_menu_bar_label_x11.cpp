#include "platform/ChildProcess.h"
#include "platform/x11/XvfbTestMain.h"
#include "support/ModelRig.h"
#include "ui/menu/MenuBarLabel.h"

#include <QApplication>
#include <QTest>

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

// The tray picture against a real XEmbed tray (trayer, without a window manager): it is drawn at
// the size the tray gives the icon.
class MenuBarLabelX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureFollowsTheTraySize();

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
    MenuBarLabel label(rig.make());
    label.show();
    QTRY_VERIFY(label.geometry().height() > qtDefaultSide);
    QTRY_COMPARE(pictureSide(label), label.geometry().height());
}

int main(int argc, char** argv)
{
    return runUnderXvfb<MenuBarLabelX11Test, QApplication>(argc, argv);
}

#include "tst_menu_bar_label_x11.moc"
