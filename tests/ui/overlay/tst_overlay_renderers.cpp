#include "backgrounds/Backgrounds.h"
#include "platform/x11/XvfbTestMain.h"
#include "support/ModelRig.h"
#include "support/RendererPictures.h"
#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/overlay/QuickOverlayPanels.h"
#include "ui/overlay/RestPanelController.h"
#include "ui/overlay/SystemScreens.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Kovani_BackgroundsPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_OverlayPlugin)

namespace {

const QString grabMode = QStringLiteral("--grab");

QQuickWindow* shownWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible())
            return quick;
    }
    return nullptr;
}

// As a child of the test: one rest (or both) on the real rest window, drawn by whichever
// renderer the environment asks for, saved as a picture once it has settled.
int grabRest(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const bool both = argc > 3;
    ModelRig rig;
    SystemScreens screens;
    QNetworkAccessManager network;
    Backgrounds backgrounds({}, network);
    Appearance appearance;
    QmlHost qml{appearance};
    QuickOverlayPanels windows(qml, backgrounds);
    RestPanelController controller(screens, windows);
    rig.store = std::make_unique<CountingStore>(rig.path());
    rig.model = std::make_unique<AppModel>(EngineServices{.clock = &rig.clock,
                                                          .store = rig.store.get(),
                                                          .languages = &rig.languages,
                                                          .panels = &controller});
    rig.model->beginRest(ReminderKind::eyes, true, false);
    if (both)
        rig.model->beginRest(ReminderKind::stand, true, false);
    rig.clock.advance(7.5);
    rig.model->refresh();
    if (!QTest::qWaitFor([] { return shownWindow() && shownWindow()->isExposed(); }, 10000))
        return 1;
    // The shadows come a moment after the window: wait until two grabs in a row agree.
    QImage last;
    for (int round = 0; round < 100; ++round) {
        QTest::qWait(100);
        const QImage now = shownWindow()->grabWindow();
        if (round >= 3 && now == last)
            break;
        last = now;
    }
    const bool saved = last.save(path);
    rig.model.reset();
    controller.hide();
    return saved ? 0 : 1;
}

} // namespace

// The rest window drawn by Qt Quick's software renderer and by OpenGL looks the same.
class OverlayRenderersTest : public QObject {
    Q_OBJECT

private slots:
    void sameUnderBothRenderers_data();
    void sameUnderBothRenderers();

private:
    QImage grab(const QString& setting, bool both);
    QTemporaryDir m_dir;
};

QImage OverlayRenderersTest::grab(const QString& setting, bool both)
{
    const QString path = m_dir.filePath(QString::number(qHash(setting) ^ both) + ".png");
    QStringList arguments{grabMode, path};
    if (both)
        arguments << QStringLiteral("both");
    return RendererPictures::fromChild(setting, arguments, path);
}

void OverlayRenderersTest::sameUnderBothRenderers_data()
{
    QTest::addColumn<bool>("both");
    QTest::newRow("one rest") << false;
    QTest::newRow("both rests") << true;
}

void OverlayRenderersTest::sameUnderBothRenderers()
{
    QFETCH(bool, both);
    const QImage software = grab(RendererPictures::software, both);
    const QImage openGl = grab(RendererPictures::openGl, both);
    QVERIFY(!software.isNull());
    QCOMPARE(openGl.size(), software.size());
    const RendererPictures::Difference difference = RendererPictures::compare(software, openGl, 3);
    qInfo("largest difference %d levels, %lld pixels beyond 3", difference.largest,
          qlonglong(difference.beyondFew));
    // The two rasterizers smooth the edges of the buttons' round outlines a little differently;
    // everything else, the painting, shade, shadows, ring, time and text, agrees to a few levels.
    const qsizetype edges = software.width() * software.height() / 1000;
    if (difference.beyondFew > edges) {
        m_dir.setAutoRemove(false); // the pictures stay for a look
        software.save(m_dir.filePath(QStringLiteral("software.png")));
        openGl.save(m_dir.filePath(QStringLiteral("opengl.png")));
    }
    QVERIFY2(difference.beyondFew <= edges, qPrintable(m_dir.path()));
}

int main(int argc, char** argv)
{
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == grabMode)
        return grabRest(argc, argv);
    return runUnderXvfb<OverlayRenderersTest>(argc, argv);
}

#include "tst_overlay_renderers.moc"
