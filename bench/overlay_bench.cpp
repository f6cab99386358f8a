// Measures the rest overlay on an X server of its own, Xorg with the dummy driver and two
// 1920×1080 screens, with the renderer Kovani chooses on this machine: how soon a rest reaches the
// screen, what a rest over a painting costs per second on one and on two screens against a bare
// raster program showing the same, how often the process wakes up during it, and how often the
// painting is decoded. Each figure comes from runs of this program as a child on that server.
//
// With --sway it measures the same rest under sway headless with two 1920×1080 outputs: drawn on
// layer surfaces, as Kovani does where the compositor offers a layer shell, and in X windows on
// XWayland, with what sway and Xwayland use meanwhile, and how soon a rest's first frame holding
// the painting reaches sway.
//
// Usage: kovani_overlay_bench [--sway] [--runs N]   (as root, for Xorg; sway then runs as nobody)

#include "app/ProcessStats.h"
#include "backgrounds/Backgrounds.h"
#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/JsonSettingsStore.h"
#include "overlay/DummyXorg.h"
#include "overlay/RasterRestWindow.h"
#include "overlay/SwayHeadless.h"
#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/common/StartOnlyEnvironment.h"
#include "ui/layershell/LayerOverlay.h"
#include "ui/layershell/LayerShellSession.h"
#include "ui/layershell/RestSurfaceChoice.h"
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
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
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
    return {static_cast<double>(used.cpuNanoseconds) / 1e6, double(used.switches)};
}

// Runs the event loop, sleeping between events, for that long.
void spin(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Whether the children draw the rest on layer surfaces, as Kovani does where the compositor
// offers a layer shell.
bool onLayers = false;

// Kovani's own connection for layer surfaces, drawing in software as Kovani then does.
std::unique_ptr<LayerShellSession> openLayerShell(QmlHost& qml)
{
    if (!onLayers)
        return nullptr;
    auto session = LayerShellSession::open();
    if (!session) {
        std::fprintf(stderr, "the compositor offers no layer shell\n");
        std::exit(1);
    }
    qml.drawInSoftware();
    return session;
}

// Whether a frame shows the painting: the points of a sparse grid around the middle are not the
// black a rest view starts from.
bool holdsPainting(const QImage& frame)
{
    int black = 0;
    int points = 0;
    for (int x = frame.width() / 16; x < frame.width(); x += frame.width() / 8) {
        for (int y = frame.height() / 16; y < frame.height(); y += frame.height() / 8) {
            ++points;
            if ((frame.pixel(x, y) & 0xffffff) == 0)
                ++black;
        }
    }
    return points > 0 && black * 10 < points;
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
    std::unique_ptr<LayerShellSession> layerShell = openLayerShell(qml);
    RestSurfaceChoice surfaces{layerShell.get(), qml, screens, windows};
    RestPanelController controller{surfaces, surfaces};
    AppModel model{EngineServices{.clock = &clock, .store = &store, .panels = &controller}};
    // Frames that reached the compositor before the one holding the painting.
    int bareFrames = 0;

    ~Rig() { controller.hide(); }

    static QList<QQuickWindow*> shown()
    {
        QList<QQuickWindow*> list;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible())
                list << quick;
        }
        return list;
    }

    // From the tick that opens a rest to the first frame of every screen's window, or on layer
    // surfaces to the first frame holding the painting that went to the compositor.
    double restToFrameMs()
    {
        clock.t = *model.nextFire().get(ReminderKind::eyes);
        QSet<const void*> framed;
        QEventLoop loop;
        QList<QMetaObject::Connection> connections;
        QElapsedTimer timer;
        timer.start();
        model.refresh();
        // The rest's windows exist now; they appear on the next turn of the event loop.
        const auto screens = static_cast<qsizetype>(controller.panels().size());
        const auto framedOne = [&framed, &loop, screens](const void* panel) {
            framed.insert(panel);
            if (framed.size() == screens)
                loop.quit();
        };
        for (const auto& panel : controller.panels()) {
            auto* layer = dynamic_cast<LayerOverlay*>(panel.get());
            if (!layer)
                continue;
            connections << QObject::connect(layer, &LayerOverlay::frameCommitted, &loop,
                                            [this, &framed, framedOne, layer](const QImage& frame) {
                                                if (holdsPainting(frame))
                                                    framedOne(layer);
                                                else if (!framed.contains(layer))
                                                    ++bareFrames;
                                            });
        }
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(window);
            if (!quick || surfaces.usesLayers())
                continue;
            connections << QObject::connect(quick, &QQuickWindow::frameSwapped, &loop,
                                            [framedOne, quick] { framedOne(quick); });
        }
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        const double spent = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        for (const auto& connection : connections)
            QObject::disconnect(connection);
        return spent;
    }
};

int firstRest()
{
    Rig rig;
    const double spent = rig.restToFrameMs();
    std::printf("%.2f %d\n", spent, rig.bareFrames);
    return 0;
}

// Rests after the first one, and how often the painting was decoded for all of them.
int laterRests()
{
    std::vector<double> later;
    int bareFrames = 0;
    {
        Rig rig;
        rig.restToFrameMs();
        for (int run = 0; run < 15; ++run) {
            rig.model.finishRest(ReminderKind::eyes, true);
            spin(100);
            later.push_back(rig.restToFrameMs());
        }
        bareFrames = rig.bareFrames;
    }
    std::printf("%.2f %d %d\n", median(later), WallpaperImageProvider::decodes(), bareFrames);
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
    // Whoever watches other processes meanwhile starts now.
    std::printf("measuring\n");
    std::fflush(stdout);
    const auto before = ProcessStats::threads(QCoreApplication::applicationPid());
    for (int second = 0; second < measuredSeconds; ++second) {
        spin(1000);
        rig.clock.t += 1;
        rig.model.refresh();
    }
    const Use used = usedSince(before);
    const QList<QQuickWindow*> shown = Rig::shown();
    const QString renderer = shown.isEmpty()
                                 ? QStringLiteral("none")
                                 : apiName(shown.first()->rendererInterface()->graphicsApi());
    std::printf(
        "%.3f %.0f %s\n", used.cpuMs, used.switches,
        qPrintable(rig.surfaces.usesLayers() ? QStringLiteral("layers-") + renderer : renderer));
    std::fflush(stdout);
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

// The figures a child run printed on its last line.
QStringList lastLine(const QByteArray& output)
{
    return QString::fromLocal8Bit(output)
        .trimmed()
        .split(QLatin1Char('\n'))
        .last()
        .simplified()
        .split(QLatin1Char(' '));
}

// This program with the given arguments, run as the prefix says.
QStringList ownCommand(const QStringList& arguments,
                       const std::function<QStringList(const QStringList&)>& prefix = {})
{
    const QStringList command = QStringList{QCoreApplication::applicationFilePath()} + arguments;
    return prefix ? prefix(command) : command;
}

// The figures a child run printed on its last line.
QStringList child(const QProcessEnvironment& environment, const QStringList& command)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(command.first(), command.mid(1));
    process.waitForFinished(180000);
    return lastLine(process.readAllStandardOutput());
}

QStringList child(const QProcessEnvironment& environment, const QString& mode)
{
    return child(environment, ownCommand({mode}));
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

    constexpr int firstRuns = 5;
    std::vector<double> first;
    first.reserve(firstRuns);
    for (int run = 0; run < firstRuns; ++run)
        first.push_back(child(environment, QStringLiteral("--first-rest")).value(0).toDouble());
    const QStringList later = child(environment, QStringLiteral("--later-rests"));
    const double hidden = child(environment, QStringLiteral("--after-rest")).value(0).toDouble() /
                          (measuredSeconds / 3.0);

    std::vector<double> two;
    std::vector<double> raster;
    std::vector<double> ratios;
    std::vector<double> wakeups;
    std::vector<double> one;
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
    one.reserve(static_cast<std::size_t>(runs));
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

// CPU milliseconds a process used between two readings.
double cpuMsBetween(const ProcessStats::Threads& before, qint64 pid)
{
    return static_cast<double>(
               ProcessStats::usedBetween(before, ProcessStats::threads(pid)).cpuNanoseconds) /
           1e6;
}

// One rest in a child on sway, on layer surfaces or in XWayland's windows; per second of it:
// the child's CPU, its wake-ups, and what sway and Xwayland used meanwhile.
struct SwayRest {
    double restMs = 0;
    double wakeups = 0;
    double compositorMs = 0;
    double xwaylandMs = 0;
    bool drawnOnLayers = false;
};

std::optional<SwayRest> swayRest(const SwayHeadless& sway, bool layers)
{
    QProcess process;
    process.setProcessEnvironment(sway.clientEnvironment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--rest-cpu")};
    if (layers)
        arguments << QStringLiteral("--layers");
    const QStringList command = ownCommand(arguments, &SwayHeadless::asUser);
    process.start(command.first(), command.mid(1));
    QByteArray output;
    // Reads until the child has printed that many lines.
    const auto readLines = [&](int lines) {
        while (output.count('\n') < lines && process.waitForReadyRead(120000))
            output += process.readAllStandardOutput();
        return output.count('\n') >= lines;
    };
    if (!readLines(1))
        return std::nullopt;
    const qint64 xwayland = sway.xwaylandPid();
    const auto compositorBefore = ProcessStats::threads(sway.compositorPid());
    const auto xwaylandBefore = ProcessStats::threads(xwayland);
    if (!readLines(2))
        return std::nullopt;
    const double compositorMs = cpuMsBetween(compositorBefore, sway.compositorPid());
    const double xwaylandMs = xwayland ? cpuMsBetween(xwaylandBefore, xwayland) : 0;
    process.waitForFinished(30000);
    const QStringList figures = lastLine(output);
    return SwayRest{.restMs = figures.value(0).toDouble() / measuredSeconds,
                    .wakeups = figures.value(1).toDouble() / measuredSeconds,
                    .compositorMs = compositorMs / measuredSeconds,
                    .xwaylandMs = xwaylandMs / measuredSeconds,
                    .drawnOnLayers = figures.value(2).startsWith(QLatin1String("layers-"))};
}

int measureSway(int runs)
{
    SwayHeadless sway;
    QString error;
    if (!sway.start(error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const auto onSway = [&sway](const QStringList& arguments) {
        return child(sway.clientEnvironment(), ownCommand(arguments, &SwayHeadless::asUser));
    };
    const QString layers = QStringLiteral("--layers");
    std::vector<double> first;
    int bareFrames = 0;
    for (int run = 0; run < 5; ++run) {
        const QStringList figures = onSway({QStringLiteral("--first-rest"), layers});
        first.push_back(figures.value(0).toDouble());
        bareFrames += figures.value(1).toInt();
    }
    const QStringList later = onSway({QStringLiteral("--later-rests"), layers});
    bareFrames += later.value(2).toInt();

    std::vector<SwayRest> onLayers;
    std::vector<SwayRest> onXwayland;
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) {
        const auto layer = swayRest(sway, true);
        const auto xwayland = swayRest(sway, false);
        if (!layer || !xwayland || !layer->drawnOnLayers || xwayland->drawnOnLayers) {
            std::fprintf(stderr, "a rest on sway did not run as asked\n");
            return 1;
        }
        onLayers.push_back(*layer);
        onXwayland.push_back(*xwayland);
        ratios.push_back(layer->restMs / xwayland->restMs);
    }
    const auto medianOf = [](const std::vector<SwayRest>& rests, double SwayRest::*figure) {
        std::vector<double> values;
        values.reserve(rests.size());
        for (const SwayRest& rest : rests)
            values.push_back(rest.*figure);
        return median(values);
    };
    for (const auto& [suffix, rests] :
         {std::pair{"layer", &onLayers}, std::pair{"xwayland", &onXwayland}}) {
        std::printf("sway_rest_cpu_ms_per_s_%s: %.2f ms/s\n", suffix,
                    medianOf(*rests, &SwayRest::restMs));
        std::printf("sway_compositor_cpu_ms_per_s_%s: %.2f ms/s\n", suffix,
                    medianOf(*rests, &SwayRest::compositorMs));
        std::printf("sway_xwayland_cpu_ms_per_s_%s: %.2f ms/s\n", suffix,
                    medianOf(*rests, &SwayRest::xwaylandMs));
        std::printf("sway_rest_wakeups_per_s_%s: %.1f /s\n", suffix,
                    medianOf(*rests, &SwayRest::wakeups));
    }
    std::printf("sway_rest_cpu_ratio_layer: %.2f\n", median(ratios));
    std::printf("sway_rest_to_frame_ms: %.1f ms\n", later.value(0).toDouble());
    std::printf("sway_first_rest_to_frame_ms: %.1f ms\n", median(first));
    std::printf("sway_frames_before_painting: %d\n", bareFrames);
    std::printf("sway_painting_decodes: %d\n", later.value(1).toInt());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString mode = arguments.value(0);
    if (mode.isEmpty() || mode == QLatin1String("--runs") || mode == QLatin1String("--sway")) {
        QCoreApplication app(argc, argv);
        const qsizetype at = arguments.indexOf(QStringLiteral("--runs"));
        const int runs = at >= 0 ? std::max(1, arguments.value(at + 1).toInt()) : 3;
        return mode == QLatin1String("--sway") ? measureSway(runs) : measureAll(runs);
    }
    onLayers = arguments.contains(QStringLiteral("--layers"));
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
