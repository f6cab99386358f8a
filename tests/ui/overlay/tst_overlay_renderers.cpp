#include "backgrounds/Backgrounds.h"
#include "platform/x11/XvfbTestMain.h"
#include "support/ModelRig.h"
#include "ui/common/QmlHost.h"
#include "ui/overlay/QuickOverlayPanels.h"
#include "ui/overlay/RestPanelController.h"
#include "ui/overlay/SystemScreens.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdlib>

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
    QmlHost qml;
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

struct Difference {
    int largest = 0; // in levels of one channel
    qsizetype beyondFew = 0;
};

Difference compare(const QImage& a, const QImage& b, int few)
{
    Difference difference;
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            const int levels =
                std::max({std::abs(qRed(l[x]) - qRed(r[x])), std::abs(qGreen(l[x]) - qGreen(r[x])),
                          std::abs(qBlue(l[x]) - qBlue(r[x]))});
            difference.largest = std::max(difference.largest, levels);
            if (levels > few)
                ++difference.beyondFew;
        }
    }
    return difference;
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
    const QString path = m_dir.filePath(QString::number(qHash(setting) ^ both) + ".png");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{grabMode, path};
    if (both)
        arguments << QStringLiteral("both");
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(path);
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
    const QImage software = grab(QStringLiteral("QT_QUICK_BACKEND=software"), both);
    const QImage openGl = grab(QStringLiteral("QSG_RHI_BACKEND=opengl"), both);
    QVERIFY(!software.isNull());
    QCOMPARE(openGl.size(), software.size());
    const Difference difference = compare(software, openGl, 3);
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
