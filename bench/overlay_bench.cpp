// Measures the rest overlay on an X server of its own, Xorg with the dummy driver and two
// 1920×1080 screens, with the renderer Kovani chooses on this machine: how soon a rest reaches the
// screen, what a rest over a painting costs per second on one and on two screens against a bare
// raster program showing the same, how often the process wakes up during it, and how often the
// painting is decoded. Each figure comes from runs of this program as a child on that server.
//
// Usage: kovani_overlay_bench [--runs N]   (as root, for Xorg)

#include "app/ProcessStats.h"
#include "backgrounds/Backgrounds.h"
#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/JsonSettingsStore.h"
#include "overlay/DummyXorg.h"
#include "overlay/RasterRestWindow.h"
#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/common/StartOnlyEnvironment.h"
#include "ui/overlay/QuickOverlayPanels.h"
#include "ui/overlay/RestPanelController.h"
#include "ui/overlay/SystemScreens.h"
#include "ui/overlay/WallpaperImageProvider.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QQuickWindow>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Kovani_BackgroundsPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_OverlayPlugin)

namespace {

// The measured stretch of a rest, and the rest around it with room to settle before and after.
constexpr int measuredSeconds = 30;
constexpr int restSeconds = measuredSeconds + 3;

class SettableClock final : public Clock {
public:
    double now() const override { return t; }
    double t = 1'800'000'000;
};

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// CPU milliseconds and context switches of this process since the given reading.
struct Use {
    double cpuMs = 0;
    double switches = 0;
};

Use usedSince(const ProcessStats::Threads& before)
{
    const auto used = ProcessStats::usedBetween(
        before, ProcessStats::threads(QCoreApplication::applicationPid()));
    return {used.cpuNanoseconds / 1e6, double(used.switches)};
}

// Runs the event loop, sleeping between events, for that long.
void spin(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The engine with the real overlay, over a store in a temp folder.
struct Rig {
    QTemporaryDir dir;
    SettableClock clock;
    JsonSettingsStore store{dir.filePath(QStringLiteral("Kovani.json"))};
    SystemScreens screens;
    QNetworkAccessManager network;
    Backgrounds backgrounds{{}, network};
    Appearance appearance;
    QmlHost qml{appearance};
    QuickOverlayPanels windows{qml, backgrounds};
    RestPanelController controller{screens, windows};
    AppModel model{EngineServices{.clock = &clock, .store = &store, .panels = &controller}};

    ~Rig() { controller.hide(); }

    QList<QQuickWindow*> shown() const
    {
        QList<QQuickWindow*> list;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible())
                list << quick;
        }
        return list;
    }

    // From the tick that opens a rest to the first frame of every screen's window.
    double restToFrameMs()
    {
        clock.t = *model.nextFire().get(ReminderKind::eyes);
        const int screens = int(QGuiApplication::screens().size());
        QSet<QQuickWindow*> framed;
        QEventLoop loop;
        QList<QMetaObject::Connection> connections;
        QElapsedTimer timer;
        timer.start();
        model.refresh();
        // The rest's windows exist now; they appear on the next turn of the event loop.
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(window);
            if (!quick)
                continue;
            connections << QObject::connect(quick, &QQuickWindow::frameSwapped, &loop,
                                            [&framed, &loop, quick, screens] {
                                                framed.insert(quick);
                                                if (framed.size() == screens)
                                                    loop.quit();
                                            });
        }
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        const double spent = timer.nsecsElapsed() / 1e6;
        for (const auto& connection : connections)
            QObject::disconnect(connection);
        return spent;
    }
};

int firstRest()
{
    Rig rig;
    std::printf("%.2f\n", rig.restToFrameMs());
    return 0;
}

// Rests after the first one, and how often the painting was decoded for all of them.
int laterRests()
{
    std::vector<double> later;
    {
        Rig rig;
        rig.restToFrameMs();
        for (int run = 0; run < 15; ++run) {
            rig.model.finishRest(ReminderKind::eyes, true);
            spin(100);
            later.push_back(rig.restToFrameMs());
        }
    }
    std::printf("%.2f %d\n", median(later), WallpaperImageProvider::decodes());
    return 0;
}

QString apiName(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software:
        return QStringLiteral("software");
    case QSGRendererInterface::OpenGL:
        return QStringLiteral("opengl");
    default:
        return QStringLiteral("other");
    }
}

// CPU and wake-ups over a rest, ticking at the real clock's pace; then the renderer that drew it.
int restCpu()
{
    Rig rig;
    rig.model.setRestSeconds(ReminderKind::eyes, restSeconds);
    rig.restToFrameMs();
    spin(1000);
    const auto before = ProcessStats::threads(QCoreApplication::applicationPid());
    for (int second = 0; second < measuredSeconds; ++second) {
        spin(1000);
        rig.clock.t += 1;
        rig.model.refresh();
    }
    const Use used = usedSince(before);
    const QList<QQuickWindow*> shown = rig.shown();
    const QString renderer = shown.isEmpty()
                                 ? QStringLiteral("none")
                                 : apiName(shown.first()->rendererInterface()->graphicsApi());
    std::printf("%.3f %.0f %s\n", used.cpuMs, used.switches, qPrintable(renderer));
    return 0;
}

// Wake-ups once a rest is over: its windows are hidden and kept, and should do nothing at all.
int afterRest()
{
    Rig rig;
    rig.restToFrameMs();
    spin(1000);
    rig.model.finishRest(ReminderKind::eyes, true);
    spin(1000);
    const auto before = ProcessStats::threads(QCoreApplication::applicationPid());
    spin(measuredSeconds * 1000 / 3);
    std::printf("%.0f\n", usedSince(before).switches);
    return 0;
}

// The yardstick over the same stretch: the painting on every screen in a raster window, whose
// ring square alone is painted again each second.
int rasterCpu()
{
    const QImage painting(QStringLiteral(":/paintings/RestMist.jpg"));
    std::vector<std::unique_ptr<RasterRestWindow>> windows;
    for (QScreen* screen : QGuiApplication::screens()) {
        auto window = std::make_unique<RasterRestWindow>(painting);
        window->setScreen(screen);
        window->setGeometry(screen->geometry());
        window->setFlags(QuickOverlayPanels::flags);
        window->setRemaining(1, QStringLiteral("0:%1").arg(restSeconds));
        window->show();
        windows.push_back(std::move(window));
    }
    spin(2000);
    const auto before = ProcessStats::threads(QCoreApplication::applicationPid());
    for (int second = 0; second < measuredSeconds; ++second) {
        spin(1000);
        const int left = restSeconds - 2 - second;
        for (const auto& window : windows)
            window->setRemaining(double(left) / restSeconds,
                                 QStringLiteral("0:%1").arg(left, 2, 10, QLatin1Char('0')));
    }
    const Use used = usedSince(before);
    std::printf("%.3f %.0f\n", used.cpuMs, used.switches);
    return 0;
}

// The figures a child run printed on its one line.
QStringList child(const QProcessEnvironment& environment, const QString& mode)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {mode});
    process.waitForFinished(180000);
    return QString::fromLocal8Bit(process.readAllStandardOutput())
        .simplified()
        .split(QLatin1Char(' '));
}

int measureAll(int runs)
{
    DummyXorg server;
    QString error;
    if (!server.start(error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server.display()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    std::vector<double> first;
    for (int run = 0; run < 5; ++run)
        first.push_back(child(environment, QStringLiteral("--first-rest")).value(0).toDouble());
    const QStringList later = child(environment, QStringLiteral("--later-rests"));
    const double hidden = child(environment, QStringLiteral("--after-rest")).value(0).toDouble() /
                          (measuredSeconds / 3.0);

    std::vector<double> two, raster, ratios, wakeups, one;
    QString renderer;
    for (int run = 0; run < runs; ++run) {
        const QStringList rest = child(environment, QStringLiteral("--rest-cpu"));
        const double bare = child(environment, QStringLiteral("--raster-cpu")).value(0).toDouble();
        two.push_back(rest.value(0).toDouble() / measuredSeconds);
        raster.push_back(bare / measuredSeconds);
        ratios.push_back(rest.value(0).toDouble() / bare);
        wakeups.push_back(rest.value(1).toDouble() / measuredSeconds);
        renderer = rest.value(2);
    }
    if (!server.setScreens(1, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    for (int run = 0; run < runs; ++run)
        one.push_back(child(environment, QStringLiteral("--rest-cpu")).value(0).toDouble() /
                      measuredSeconds);

    std::printf("rest_renderer: %s\n", qPrintable(renderer));
    std::printf("rest_to_frame_ms: %.1f ms\n", later.value(0).toDouble());
    std::printf("first_rest_to_frame_ms: %.1f ms\n", median(first));
    std::printf("rest_cpu_ms_per_s_one: %.2f ms/s\n", median(one));
    std::printf("rest_cpu_ms_per_s_two: %.2f ms/s\n", median(two));
    std::printf("raster_cpu_ms_per_s_two: %.2f ms/s\n", median(raster));
    std::printf("rest_cpu_ratio_raster: %.2f\n", median(ratios));
    std::printf("rest_wakeups_per_s: %.1f /s\n", median(wakeups));
    std::printf("between_rests_wakeups_per_s: %.1f /s\n", hidden);
    std::printf("painting_decodes: %d\n", later.value(1).toInt());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode.isEmpty() || mode == QLatin1String("--runs")) {
        QCoreApplication app(argc, argv);
        return measureAll(argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3);
    }
    // Kovani's windows start as Kovani starts them; the yardstick as any Qt program does.
    StartOnlyEnvironment startOnly;
    if (mode != QLatin1String("--raster-cpu"))
        startOnly.setForRestWindows();
    QGuiApplication app(argc, argv);
    startOnly.takeBack();
    int result = 1;
    if (mode == QLatin1String("--first-rest"))
        result = firstRest();
    else if (mode == QLatin1String("--later-rests"))
        result = laterRests();
    else if (mode == QLatin1String("--rest-cpu"))
        result = restCpu();
    else if (mode == QLatin1String("--after-rest"))
        result = afterRest();
    else if (mode == QLatin1String("--raster-cpu"))
        result = rasterCpu();
    return result;
}
