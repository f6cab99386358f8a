// Measures the rest overlay: how soon a rest reaches the screen, what a rest costs while it runs,
// and how often the painting is decoded. Runs on Qt's offscreen platform with two virtual
// screens unless QT_QPA_PLATFORM says otherwise (for example xcb on a two-screen X server).
//
// Usage: kovani_overlay_bench

#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/JsonSettingsStore.h"
#include "ui/common/QmlHost.h"
#include "ui/overlay/QuickOverlayPanels.h"
#include "ui/overlay/RestPanelController.h"
#include "ui/overlay/SystemScreens.h"
#include "ui/overlay/WallpaperImageProvider.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(Kovani_BackgroundsPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_OverlayPlugin)

namespace {

constexpr int restSeconds = 20;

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

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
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
    QuickOverlayPanels windows;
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

// CPU over a whole rest with the ticks of the real clock's pace.
int restCpu()
{
    Rig rig;
    rig.model.setEyesRestSeconds(restSeconds);
    rig.restToFrameMs();
    spin(1000);
    const double before = cpuSeconds();
    for (int second = 0; second < restSeconds - 2; ++second) {
        spin(1000);
        rig.clock.t += 1;
        rig.model.refresh();
    }
    std::printf("%.6f\n", cpuSeconds() - before);
    return 0;
}

// The yardstick: plain full-screen Qt Quick windows on the same screens, a label changing once
// a second; with painted, the same painting behind the label, to tell the cost of showing a
// full-screen picture at all from the cost of the rest around it.
int bareCpu(bool painted)
{
    QQmlEngine engine;
    QList<QQuickWindow*> windows;
    const QByteArray picture =
        painted ? "Image { z: -1; anchors.fill: parent; fillMode: Image.PreserveAspectCrop;"
                  " sourceSize: Qt.size(width, height); source: 'qrc:/paintings/RestMist.jpg' }"
                : "";
    for (QScreen* screen : QGuiApplication::screens()) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { id: w; color: 'black'; property int n: 0\n"
                          "Text { anchors.centerIn: parent; color: 'white'; font.pixelSize: 68;"
                          " text: '0:' + (100 - w.n) }\n" + picture + "}",
                          QUrl());
        auto* window = qobject_cast<QQuickWindow*>(component.create());
        window->setScreen(screen);
        window->setGeometry(screen->geometry());
        window->setFlags(QuickOverlayPanels::flags);
        window->show();
        windows << window;
    }
    spin(2000);
    const double before = cpuSeconds();
    for (int second = 0; second < restSeconds - 2; ++second) {
        spin(1000);
        for (QQuickWindow* window : windows)
            window->setProperty("n", second + 1);
    }
    std::printf("%.6f\n", cpuSeconds() - before);
    qDeleteAll(windows);
    return 0;
}

double child(const QString& mode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {mode});
    process.waitForFinished(120000);
    return process.readAllStandardOutput().trimmed().toDouble();
}

int measureAll()
{
    std::vector<double> first;
    for (int run = 0; run < 5; ++run)
        first.push_back(child(QStringLiteral("--first-rest")));

    std::vector<double> later;
    int decodes = 0;
    {
        Rig rig;
        rig.restToFrameMs();
        for (int run = 0; run < 15; ++run) {
            rig.model.finishRest(ReminderKind::eyes, true);
            spin(100);
            later.push_back(rig.restToFrameMs());
        }
        decodes = WallpaperImageProvider::decodes();
    }
    QmlHost::instance().release();

    std::vector<double> ratios;
    std::vector<double> paintedRatios;
    for (int run = 0; run < 3; ++run) {
        const double rest = child(QStringLiteral("--rest-cpu"));
        ratios.push_back(rest / child(QStringLiteral("--bare-cpu")));
        paintedRatios.push_back(rest / child(QStringLiteral("--painted-cpu")));
    }

    std::printf("rest_to_frame_ms: %.1f ms\n", median(later));
    std::printf("first_rest_to_frame_ms: %.1f ms\n", median(first));
    std::printf("rest_cpu_ratio: %.2f\n", median(ratios));
    std::printf("rest_cpu_ratio_to_painted: %.2f\n", median(paintedRatios));
    std::printf("painting_decodes: %d\n", decodes);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile config(dir.filePath(QStringLiteral("screens.json")));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(R"({"screens": [
                {"name": "left", "x": 0, "y": 0, "width": 1920, "height": 1080,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
                {"name": "right", "x": 1920, "y": 0, "width": 1920, "height": 1080,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
        }
    }
    QGuiApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    int result = 0;
    if (mode == QLatin1String("--first-rest"))
        result = firstRest();
    else if (mode == QLatin1String("--rest-cpu"))
        result = restCpu();
    else if (mode == QLatin1String("--bare-cpu"))
        result = bareCpu(false);
    else if (mode == QLatin1String("--painted-cpu"))
        result = bareCpu(true);
    else
        result = measureAll();
    QmlHost::instance().release();
    return result;
}
