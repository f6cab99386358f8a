/*
 * Checks how the renderer is chosen, first as a plain decision and then by what draws a real
 * window. The program plays two parts: run normally it is the test under a virtual X server, and
 * run with the window-api argument it is a child that opens one window and prints the number of
 * its graphics API. windows() starts such a child for each row, with the row's environment, and
 * compares the printed number.
 */
#include "platform/x11/XvfbTestMain.h"
#include "ui/common/RendererChoice.h"

#include <QProcess>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>

// Test columns carry their values in a QVariant, which has to know the enum.
Q_DECLARE_METATYPE(RendererChoice::Renderer)

namespace {

using Renderer = RendererChoice::Renderer;

// Rows that need a hardware renderer use this text as the OpenGL answer, in the decision test and
// as the child's pretended OpenGL alike.
const QString gpu = QStringLiteral("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)");
// windows() passes this and main() looks for it, so both take it from here.
const QString windowApiMode = QStringLiteral("--window-api");

// As a child of the test: chooses as the application does (with the OpenGL of this machine, or
// one pretending to be the given one), shows a Qt Quick window and prints what draws it.
int printWindowApi(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString pretended = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // The choice has to be applied before the window below is created, because Qt Quick settles on
    // its back end with the first one. Without a second argument the machine's OpenGL is really
    // probed.
    RendererChoice::apply(RendererChoice::choose(QProcessEnvironment::systemEnvironment(), [&] {
        return pretended.isEmpty() ? RendererChoice::probeOpenGl() : pretended;
    }));
    QQuickWindow window;
    window.resize(64, 64);
    window.show();
    // The graphics API is read once the window is exposed and its scene graph is up. A window that
    // never appears gives exit code 1, which the parent checks before it reads the output.
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::printf("%d\n", int(window.rendererInterface()->graphicsApi()));
    return 0;
}

} // namespace

// Which renderer draws the windows, from the machine's OpenGL and the user's own settings.
class RendererChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void windows_data();
    void windows();
};

void RendererChoiceTest::choice_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("openGl");
    QTest::addColumn<Renderer>("expected");
    QTest::addColumn<bool>("probed");

    const QStringList none;
    QTest::newRow("llvmpipe") << none << "llvmpipe (LLVM 15.0.6, 256 bits)" << Renderer::software
                              << true;
    QTest::newRow("softpipe") << none << "softpipe" << Renderer::software << true;
    QTest::newRow("swrast") << none << "Software Rasterizer" << Renderer::software << true;
    QTest::newRow("no OpenGL") << none << "" << Renderer::software << true;
    QTest::newRow("GPU") << none << gpu << Renderer::openGl << true;
    QTest::newRow("virtual machine's GPU")
        << none << "virgl (AMD Radeon RX 6600)" << Renderer::openGl << true;
    // In the rows where the user has set a renderer, the expected answer comes without a probe.
    // The graphics API row gives llvmpipe as its OpenGL, which alone would mean software, to show
    // that the user's setting wins.
    QTest::newRow("user's Qt Quick back end")
        << QStringList{"QT_QUICK_BACKEND=software"} << gpu << Renderer::usersOwn << false;
    QTest::newRow("user's older name for it")
        << QStringList{"QMLSCENE_DEVICE=softwarecontext"} << gpu << Renderer::usersOwn << false;
    QTest::newRow("user's graphics API")
        << QStringList{"QSG_RHI_BACKEND=opengl"} << "llvmpipe" << Renderer::usersOwn << false;
    // A variable that is present without a value counts as not set: OpenGL is probed and decides.
    QTest::newRow("set but empty")
        << QStringList{"QT_QUICK_BACKEND="} << "llvmpipe" << Renderer::software << true;
}

void RendererChoiceTest::choice()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, openGl);
    QFETCH(Renderer, expected);
    QFETCH(bool, probed);
    QProcessEnvironment given;
    // Splits at the first equals sign and keeps any later ones in the value. "QT_QUICK_BACKEND="
    // is inserted with an empty value and not skipped, which the last row depends on.
    for (const QString& setting : environment)
        given.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    // Counts calls of the probe, since the result alone can't tell whether OpenGL was asked.
    int probes = 0;
    QCOMPARE(RendererChoice::choose(given,
                                    [&] {
                                        ++probes;
                                        return openGl;
                                    }),
             expected);
    QCOMPARE(probes > 0, probed);
}

void RendererChoiceTest::windows_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("pretended");
    QTest::addColumn<int>("api");

    // With nothing pretended, the child probes the real OpenGL, which this variable makes Mesa run
    // in software.
    QTest::newRow("software OpenGL") << QStringList{"LIBGL_ALWAYS_SOFTWARE=1"} << QString()
                                     << int(QSGRendererInterface::Software);
    QTest::newRow("GPU") << QStringList() << gpu << int(QSGRendererInterface::OpenGL);
    QTest::newRow("user's OpenGL over software OpenGL")
        << QStringList{"LIBGL_ALWAYS_SOFTWARE=1", "QSG_RHI_BACKEND=opengl"} << QString()
        << int(QSGRendererInterface::OpenGL);
    QTest::newRow("user's software renderer over a GPU")
        << QStringList{"QT_QUICK_BACKEND=software"} << gpu << int(QSGRendererInterface::Software);
}

// Real windows on the X server, each case in a process of its own: Qt keeps the first renderer.
void RendererChoiceTest::windows()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, pretended);
    QFETCH(int, api);
    // Starts from the test's own environment so that the child keeps the rest of it. The renderer
    // variables of whoever runs the test are removed first and the row's are added after; the
    // other way round the row's own settings would be lost.
    QProcessEnvironment child = QProcessEnvironment::systemEnvironment();
    for (const char* setting : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"})
        child.remove(QString::fromLatin1(setting));
    for (const QString& setting : environment)
        child.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(child);
    // Sends the child's messages to the test's error output, so that standard output holds the
    // number alone.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{windowApiMode};
    if (!pretended.isEmpty())
        arguments << pretended;
    // Runs this same program again; main() sees the argument and takes the child's path.
    process.start(QCoreApplication::applicationFilePath(), arguments);
    // Allows a minute, and also fails if the child can't be started.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput().trimmed().toInt(), api);
}

int main(int argc, char** argv)
{
    // Checked before the test run begins, so a child prints its one number and leaves without
    // running the tests or starting children of its own.
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == windowApiMode)
        return printWindowApi(argc, argv);
    return runUnderXvfb<RendererChoiceTest>(argc, argv);
}

#include "tst_renderer_choice.moc"
