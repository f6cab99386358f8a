// The rest backgrounds' figures: loading the largest aerial catalog, memory while an aerial
// downloads, the shared player on two screens, and the pause at the loop point of a 1080p and a
// 4K clip. The two-screen figures come from a child run of this program on two virtual screens.
#include "AerialFixtures.h"
#include "PlaybackRig.h"
#include "TestClips.h"
#include "backgrounds/AerialCatalog.h"
#include "backgrounds/AerialPlayback.h"
#include "backgrounds/Backgrounds.h"
#include "backgrounds/LoopingPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <vector>

// The plugin is linked in statically, so it must be imported by name here; without this the QML
// import of Kovani.Backgrounds in measureTwoScreens() would find no module.
Q_IMPORT_QML_PLUGIN(Kovani_BackgroundsPlugin)

using namespace AerialFixtures;

namespace {

const char* const twoScreensChild = "--two-screens";
const QString benchAerial = QStringLiteral("bench-aerial");

// Takes a copy, because nth_element reorders the values. The list must not be empty. With an even
// count it gives the upper of the two middle values: of four it is the third smallest.
double median(std::vector<double> values)
{
    const auto middle = static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    return values[values.size() / 2];
}

// Runs the event loop for that long, sleeping between events, so the process's CPU is its own.
void waitFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The clips are made once and kept in the user's cache folder.
QString clip(const QString& name, const TestClips::Clip& spec)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                           QLatin1String("/kovani-bench");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    // An empty path stands for a clip that could not be made; the callers test for it before they
    // use the path.
    return TestClips::make(path, spec) ? path : QString();
}

QString clip1080()
{
    return clip(QStringLiteral("loop-1080p-h264-6s.mov"), {1920, 1080, 6, 30, false, false});
}

QString clip4k()
{
    return clip(QStringLiteral("loop-2160p-hevc-6s.mov"), {3840, 2160, 6, 30, true, false});
}

// A missing manifest counts as a pass, so the benchmark still succeeds on a machine without it.
bool catalogLoad()
{
    const QString fixtures = sharedFixtures();
    QFile entries(fixtures + QStringLiteral("/aerials/tahoe-2025/entries.json"));
    QFile names(fixtures + QStringLiteral("/aerials/tahoe-2025/zh-CN.json"));
    if (fixtures.isEmpty() || !entries.open(QIODevice::ReadOnly) ||
        !names.open(QIODevice::ReadOnly)) {
        std::puts("catalog_load_ms: skipped, the Tahoe manifest is not on this machine");
        return true;
    }
    QTemporaryDir home;
    const QString folder = manifestFolder(home.path());
    writeManifest(folder, entries.readAll());
    writeNamesTable(folder, namesTableFromJson(names.readAll()));
    const AerialPaths paths{home.path(), home.filePath(QStringLiteral("data"))};

    // An odd number of runs gives a true middle: of 21 times the median is the 11th smallest, so a
    // slow first load does not move it.
    std::vector<double> milliseconds;
    qsizetype groups = 0;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer timer;
        timer.start();
        const AerialCatalog catalog(paths);
        // The time is taken before groups() is called, so the figure covers the constructor alone.
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        groups = catalog.groups().size();
    }
    std::printf("catalog_load_ms: %.2f ms\n", median(milliseconds));
    // The group count proves that the manifest was really read: a catalog that loaded fast but
    // empty still prints its time, yet fails the run.
    return groups == 19;
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel gives the value in kB with padding and a unit, as in "VmRSS:   123904 kB".
        // Cutting six characters, trimming and taking the first word leaves 123904, and dividing
        // by 1024 gives 121.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

bool downloadMemory()
{
    constexpr qint64 size = 500LL * 1000 * 1000;
    std::vector<double> growth;
    for (int run = 0; run < 3; ++run) {
        PlaybackRig rig;
        rig.server.serve("/big.mov", {size});
        const double before = residentMegabytes();
        // Starting the peak at the first reading keeps the growth from falling below zero.
        double peak = before;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout,
                         [&] { peak = std::max(peak, residentMegabytes()); });
        // The sampler only fires while events are processed, so the loop below drives both the
        // download and the memory readings.
        sampler.start(20);
        rig.playback.cache({benchAerial, benchAerial, rig.server.url("/big.mov")});
        while (!rig.playback.downloadingID().isEmpty())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The loop above ends whenever nothing is downloading, which includes a download that
        // failed, so the size of the copy decides whether this run counts.
        if (QFileInfo(rig.copyPath(benchAerial)).size() != size)
            return false;
        growth.push_back(peak - before);
    }
    std::printf("download_rss_growth_mb: %.1f MB\n", median(growth));
    return true;
}

// The longest time between two new pictures around each wrap of the clip, in milliseconds.
std::vector<double> loopStalls(const QString& path, int wraps)
{
    LoopingPlayer player(QUrl::fromLocalFile(path), LoopingPlayer::Start::atOnce);
    QVideoSink screen;
    struct Picture {
        qint64 start;
        qint64 arrived; // microseconds
    };
    std::vector<Picture> pictures;
    QElapsedTimer clock;
    clock.start();
    // A picture delivered again with the same start time is not a new one and is left out.
    // Otherwise a repeated picture would split a long pause into shorter ones and hide it.
    QObject::connect(&screen, &QVideoSink::videoFrameChanged, [&](const QVideoFrame& frame) {
        if (pictures.empty() || pictures.back().start != frame.startTime())
            pictures.push_back({frame.startTime(), clock.nsecsElapsed() / 1000});
    });
    // The sink is added only after the handler is connected, so the first picture is recorded too.
    player.addSink(&screen);

    std::vector<double> stalls;
    std::size_t checked = 1;
    QElapsedTimer limit;
    limit.start();
    // The time limit ends the wait for a clip that never plays or wraps. The result can then hold
    // fewer stalls than asked for, or none.
    while (int(stalls.size()) < wraps && limit.elapsed() < 120'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // A wrap is judged once three more pictures have come after it.
        for (; checked + 3 < pictures.size(); ++checked) {
            // Start times rise while the clip plays, so a picture that starts earlier than the one
            // before it marks the wrap.
            if (pictures[checked].start >= pictures[checked - 1].start)
                continue;
            qint64 longest = 0;
            for (std::size_t i = checked - 1; i <= checked + 3; ++i)
                longest = std::max(longest, pictures[i].arrived - pictures[i - 1].arrived);
            stalls.push_back(double(longest) / 1000);
        }
    }
    return stalls;
}

bool loopStall(const char* name, const QString& path)
{
    const std::vector<double> stalls = path.isEmpty() ? std::vector<double>() : loopStalls(path, 4);
    // A clip that could not be made arrives here as an empty list as well, and median() must not
    // be given one.
    if (stalls.empty()) {
        std::printf("%s: failed, no clip or no wrap\n", name);
        return false;
    }
    std::printf("%s: %.1f ms\n", name, median(stalls));
    return true;
}

double cpuSeconds()
{
    // RUSAGE_SELF adds up all threads of the process, so decoding and rendering threads count, and
    // the load can exceed one core. Child processes that are still running are not in it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The share of a core used over the next few seconds.
double cpuLoad()
{
    // The first second lets a newly opened window settle, so that its start-up cost stays out of
    // the figure.
    waitFor(1000);
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    waitFor(5000);
    // Divides by the measured time, since the wait may overrun: 0.75 s of CPU time in 5 s is a
    // load of 0.15.
    return (cpuSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
}

// In the child: one rest window per virtual screen, each with the aerial filling it.
int measureTwoScreens()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) {
        std::puts("decoders_two_screens: failed, fewer than two screens");
        return 1;
    }
    QNetworkAccessManager network;
    Backgrounds backgrounds(Backgrounds::system(), network);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Kovani.Backgrounds\n"
                      "Window { id: window; color: 'black'\n"
                      "    required property Backgrounds backgrounds\n"
                      "    AerialFill { anchors.fill: parent; backgrounds: window.backgrounds\n"
                      "                 aerialId: 'bench-aerial' } }",
                      QUrl());
    // Declared after the engine and the component, so the windows are destroyed before either of
    // them.
    std::vector<std::unique_ptr<QQuickWindow>> windows;
    const auto open = [&](QScreen* screen) {
        // The property is marked required in the QML, so it has to be set while the window is
        // created and not afterwards.
        auto* window = qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{QStringLiteral("backgrounds"), QVariant::fromValue(&backgrounds)}}));
        window->setScreen(screen);
        window->setGeometry(screen->geometry());
        window->show();
        windows.emplace_back(window);
    };

    AerialPlayback& playback = backgrounds.playback();
    std::vector<double> ratios;
    std::vector<double> decoders;
    for (int pair = 0; pair < 3; ++pair) {
        open(screens[0]);
        const double one = cpuLoad();
        open(screens[1]);
        // The benchmark takes its own hold on the player just to read the decoder count, and gives
        // it back before the load is measured. Each acquire() needs its release().
        const LoopingPlayer* player = playback.acquire(benchAerial);
        for (int sample = 0; sample < 20; ++sample) {
            waitFor(100);
            decoders.push_back(player->decodersAtWork());
        }
        playback.release(benchAerial);
        const double two = cpuLoad();
        // Loads of 0.15 with one window and 0.18 with two give 1.2. The nearer to 1, the less the
        // second screen costs.
        ratios.push_back(two / one);
        // Closes both windows, so the next round starts from one window again.
        windows.clear();
    }
    std::printf("decoders_two_screens: %.0f decoders\n", median(decoders));
    std::printf("two_screen_cpu_ratio: %.2f x\n", median(ratios));
    return 0;
}

// A child process is needed because Qt chooses its platform and screens once, when the application
// object is made, and this process already has one.
bool twoScreens()
{
    const QString source = clip1080();
    QTemporaryDir home;
    // This lies under the data folder that the child gets as XDG_DATA_HOME below, and the file is
    // named after the aerial's ID, so the child finds the aerial as already downloaded.
    const QString cache = home.filePath(QStringLiteral("data/Kovani/Aerials"));
    QDir().mkpath(cache);
    const QString screens = home.filePath(QStringLiteral("screens.json"));
    QFile config(screens);
    if (source.isEmpty() || !QFile::copy(source, cache + QLatin1String("/bench-aerial.mov")) ||
        !config.open(QIODevice::WriteOnly)) {
        std::puts("decoders_two_screens: failed, no clip");
        return false;
    }
    config.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 1280, "height": 800,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 1280, "y": 0, "width": 1280, "height": 800,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing writes out the buffered text; the child reads this file as it starts.
    config.close();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QLatin1String("offscreen:configfile=") + screens);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    child.setProcessEnvironment(environment);
    // Errors go straight to the terminal, while standard output is collected and printed once the
    // child is done.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(twoScreensChild)});
    // The child's waits add up to about 42 s: three rounds of 6 s, 2 s and 6 s. The limit leaves
    // ample room for slow start-up and rendering.
    const bool done = child.waitForFinished(180'000);
    std::fputs(child.readAllStandardOutput().constData(), stdout);
    return done && child.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool child = argc > 1 && qstrcmp(argv[1], twoScreensChild) == 0;
    // This must happen before the application object is made. A platform set by the user is kept,
    // and the child already has the one its parent chose.
    if (!child && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (child)
        return measureTwoScreens();

    bool ok = catalogLoad();
    std::fflush(stdout);
    // The call stands before "&& ok" so that it runs even when an earlier measure failed; the
    // other way round, one failure would skip the rest.
    ok = downloadMemory() && ok;
    std::fflush(stdout);
    ok = twoScreens() && ok;
    std::fflush(stdout);
    ok = loopStall("loop_stall_ms", clip1080()) && ok;
    ok = loopStall("loop_stall_4k_ms", clip4k()) && ok;
    return ok ? 0 : 1;
}
