// Measures the real application as a desktop runs it: launch to tray icon, what it costs while
// it sits idle in the tray, and its memory, each against a bare Qt tray program (the yardstick)
// on the same private desktop: Xvfb, openbox, trayer as the XEmbed tray, a private session bus,
// and a fresh home for every launch.
//
// Idle is measured three times, with the next rest more than ten minutes away (the default
// settings), less (a rest due in five minutes, so the status counts seconds), and less with time
// away and the waits turned on, each over a window in which no rest opens. The two programs run
// side by side during those windows; memory is read with each running alone, since shared libraries
// split their pages between the processes using them.
//
// Usage: kovani_app_bench [--seconds N] [--launches N] [KOVANI]
//   --seconds   length of each idle window (default 120, which the documented figures use)
//   --launches  launches of each program to time to their icon (default 7)
//   KOVANI      the application to measure (default: the one built with this benchmark)

#include "PrivateDesktop.h"
#include "ProcessStats.h"
#include "TrayProgram.h"
#include "platform/x11/OtherXClient.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

// After its icon shows, a program gets this long to finish starting before idle counts.
constexpr int settleSeconds = 10;
// How far ahead the next rest is in the near case (at least), and stands in both.
constexpr double nearRestLead = 300;
constexpr double standLead = 1800;
constexpr double tenMinutes = 600;
constexpr int windowTimeoutMs = 10000;

struct Options {
    QString kovani;
    QString bare;
    int seconds = 120;
    int launches = 7;
};

struct Idle {
    double kovaniCpuMs = 0;
    double bareCpuMs = 0;
    double kovaniWakeupsPerSecond = 0;
    double bareWakeupsPerSecond = 0;
    ProcessStats::Memory kovaniMemory;
    ProcessStats::Memory shownMemory; // after the panel was opened and closed; zeros when not
};

// What stops the run; thrown, so everything started so far is stopped on the way out.
struct Failure {
    QString what;
    QString output; // the end of the failing program's output, if one failed
};

double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

double now()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

volatile std::sig_atomic_t interrupted = 0;

void interrupt(int /*signal*/)
{
    interrupted = 1;
}

// Sleeps, and ends the run early when it was interrupted.
void sleepSeconds(double seconds)
{
    const QDeadlineTimer deadline(qint64(seconds * 1000));
    while (!deadline.hasExpired()) {
        if (interrupted)
            throw Failure{QStringLiteral("interrupted"), {}};
        QThread::msleep(std::min<qint64>(100, deadline.remainingTime()));
    }
}

[[noreturn]] void fail(const QString& what, const TrayProgram* program = nullptr)
{
    throw Failure{what, program ? program->outputTail() : QString()};
}

void start(TrayProgram& program, const char* name)
{
    if (!program.start())
        fail(QStringLiteral("%1 showed no tray icon").arg(QLatin1String(name)), &program);
}

// The earliest time a rest is due, as Kovani's snapshot holds it; nothing if it holds none.
std::optional<double> nextRest(const QJsonObject& settings)
{
    const QJsonObject snapshot = settings.value(QLatin1String("kovani.snapshot")).toObject();
    std::optional<double> next;
    for (const char* key : {"eyesNextFire", "standNextFire"}) {
        const QJsonValue value = snapshot.value(QLatin1String(key));
        if (value.isDouble())
            next = std::min(next.value_or(value.toDouble()), value.toDouble());
    }
    return next;
}

bool restOpen(const QJsonObject& settings)
{
    const QJsonObject snapshot = settings.value(QLatin1String("kovani.snapshot")).toObject();
    return snapshot.contains(QLatin1String("eyesRestEnd")) ||
           snapshot.contains(QLatin1String("standRestEnd"));
}

std::vector<double> timeLaunches(PrivateDesktop& desktop, const QString& program, int launches)
{
    std::vector<double> milliseconds;
    for (int i = 0; i < launches; ++i) {
        TrayProgram launch(desktop, program);
        const std::optional<double> shown = launch.start();
        if (!shown)
            fail(QStringLiteral("%1 showed no tray icon").arg(program), &launch);
        milliseconds.push_back(*shown);
    }
    return milliseconds;
}

// Opens Kovani's panel from its tray icon and closes it again; false when it did not open or
// did not close.
bool openAndClosePanel(PrivateDesktop& desktop, const TrayProgram& kovani)
{
    TrayWatcher& watcher = desktop.watcher();
    const QPoint icon = watcher.centreOf(kovani.icon());
    xdotool({QStringLiteral("mousemove"), QString::number(icon.x()), QString::number(icon.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    if (!watcher.waitForOtherWindow(kovani.pid(), kovani.icon(), true, windowTimeoutMs))
        return false;
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    if (watcher.waitForOtherWindow(kovani.pid(), kovani.icon(), false, windowTimeoutMs / 2))
        return true;
    // Escape went elsewhere: a click outside closes it too.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("400"), QStringLiteral("500"),
             QStringLiteral("click"), QStringLiteral("1")});
    return watcher.waitForOtherWindow(kovani.pid(), kovani.icon(), false, windowTimeoutMs / 2);
}

// Both programs side by side over one idle window; near puts Kovani's next rest five minutes
// ahead, and watching also turns on time away and every wait, so the idle alarm fires during the
// window. Kovani's memory is read alone afterwards, then, if asked, after its panel was shown.
Idle measureIdle(PrivateDesktop& desktop, const Options& options, bool near, bool watching,
                 bool showPanel)
{
    TrayProgram kovani(desktop, options.kovani);
    const double restLead = std::max(nearRestLead, settleSeconds + options.seconds + 30.0);
    QJsonObject snapshot{
        {QStringLiteral("eyesNextFire"), now() + restLead},
        {QStringLiteral("standNextFire"), now() + standLead},
    };
    if (watching) {
        for (const char* key : {"awayCountsAsRest", "waitDuringCall", "waitDuringScreenSharing",
                                "waitDuringFullScreen"})
            snapshot.insert(QLatin1String(key), true);
    }
    if (near && !kovani.writeSettings({{QStringLiteral("kovani.snapshot"), snapshot}}))
        fail(QStringLiteral("could not write Kovani's settings"));
    start(kovani, "Kovani");
    std::optional<TrayProgram> bare;
    bare.emplace(desktop, options.bare);
    start(*bare, "the bare tray program");
    sleepSeconds(settleSeconds);

    const QJsonObject before = kovani.settings();
    const std::optional<double> due = nextRest(before);
    const double windowStart = now();
    const double windowEnd = windowStart + options.seconds;
    if (!due || restOpen(before))
        fail(QStringLiteral("Kovani wrote no schedule, or a rest is open"), &kovani);
    if (near ? (*due - windowStart >= tenMinutes || *due <= windowEnd)
             : *due - windowEnd <= tenMinutes)
        fail(QStringLiteral("the next rest is %1 s away; that is not the %2 case")
                 .arg(*due - windowStart)
                 .arg(QLatin1String(near ? "near" : "far")));

    const ProcessStats::Threads kovaniBefore = ProcessStats::threads(kovani.pid());
    const ProcessStats::Threads bareBefore = ProcessStats::threads(bare->pid());
    sleepSeconds(options.seconds);
    const ProcessStats::Usage kovaniUsed =
        ProcessStats::usedBetween(kovaniBefore, ProcessStats::threads(kovani.pid()));
    const ProcessStats::Usage bareUsed =
        ProcessStats::usedBetween(bareBefore, ProcessStats::threads(bare->pid()));

    const QJsonObject after = kovani.settings();
    if (restOpen(after) || nextRest(after) != due)
        fail(QStringLiteral("a rest opened during the idle window"), &kovani);

    Idle idle{
        .kovaniCpuMs = static_cast<double>(kovaniUsed.cpuNanoseconds) / 1e6,
        .bareCpuMs = static_cast<double>(bareUsed.cpuNanoseconds) / 1e6,
        .kovaniWakeupsPerSecond = double(kovaniUsed.switches) / options.seconds,
        .bareWakeupsPerSecond = double(bareUsed.switches) / options.seconds,
        .kovaniMemory = {},
        .shownMemory = {},
    };
    bare.reset();
    sleepSeconds(1);
    idle.kovaniMemory = ProcessStats::memory(kovani.pid());
    if (showPanel) {
        if (!openAndClosePanel(desktop, kovani))
            fail(QStringLiteral("Kovani's panel did not open and close from its tray icon"),
                 &kovani);
        sleepSeconds(settleSeconds / 2.0);
        idle.shownMemory = ProcessStats::memory(kovani.pid());
    }
    return idle;
}

ProcessStats::Memory bareMemory(PrivateDesktop& desktop, const Options& options)
{
    TrayProgram bare(desktop, options.bare);
    start(bare, "the bare tray program");
    sleepSeconds(settleSeconds);
    return ProcessStats::memory(bare.pid());
}

Options parse(const QCoreApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Measures Kovani in the tray against a bare Qt tray program."));
    parser.addHelpOption();
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("Length of each idle window (default 120)."),
                                     QStringLiteral("N"), QStringLiteral("120"));
    const QCommandLineOption launches(QStringLiteral("launches"),
                                      QStringLiteral("Launches to time to the icon (default 7)."),
                                      QStringLiteral("N"), QStringLiteral("7"));
    parser.addOption(seconds);
    parser.addOption(launches);
    parser.addPositionalArgument(QStringLiteral("kovani"),
                                 QStringLiteral("The application (default: the one built here)."));
    parser.process(application);

    Options options{
        .kovani = parser.positionalArguments().value(0, QStringLiteral(KOVANI_APP)),
        .bare = QStringLiteral(KOVANI_BARE_TRAY),
        .seconds = parser.value(seconds).toInt(),
        .launches = parser.value(launches).toInt(),
    };
    // Both cases must stay what they are for the whole window: far stays more than ten
    // minutes from its rest, and near starts less than ten minutes from its.
    const int longest = int(tenMinutes) - settleSeconds - 60;
    if (options.seconds < 1 || options.seconds > longest || options.launches < 1)
        fail(QStringLiteral("--seconds takes 1 to %1, --launches at least 1").arg(longest));
    return options;
}

void print(const char* name, double value, const char* unit)
{
    std::printf("%s: %.2f %s\n", name, value, unit);
    std::fflush(stdout);
}

void run(const Options& options)
{
    PrivateDesktop desktop;
    QString error;
    if (!desktop.start(error))
        fail(error);

    const std::vector<double> bareStarts = timeLaunches(desktop, options.bare, options.launches);
    const std::vector<double> kovaniStarts =
        timeLaunches(desktop, options.kovani, options.launches);
    print("start_to_tray_ms", median(kovaniStarts), "ms");

    const Idle far = measureIdle(desktop, options, false, false, true);
    const Idle near = measureIdle(desktop, options, true, false, false);
    const Idle watching = measureIdle(desktop, options, true, true, false);
    const double farRatio = far.kovaniCpuMs / far.bareCpuMs;
    const double nearRatio = near.kovaniCpuMs / near.bareCpuMs;
    print("idle_cpu_ratio_far", farRatio, "x");
    print("idle_cpu_ratio_near", nearRatio, "x");
    const double watchingRatio = watching.kovaniCpuMs / watching.bareCpuMs;
    print("idle_cpu_ratio_watching", watchingRatio, "x");
    print("idle_cpu_ratio", std::max({farRatio, nearRatio, watchingRatio}), "x");
    print("idle_cpu_ms_far", far.kovaniCpuMs, "ms");
    print("idle_cpu_ms_near", near.kovaniCpuMs, "ms");
    print("wakeups_per_s_far", far.kovaniWakeupsPerSecond, "/s");
    print("wakeups_per_s_near", near.kovaniWakeupsPerSecond, "/s");
    print("wakeups_per_s_watching", watching.kovaniWakeupsPerSecond, "/s");
    print("wakeups_per_s",
          std::max({far.kovaniWakeupsPerSecond, near.kovaniWakeupsPerSecond,
                    watching.kovaniWakeupsPerSecond}),
          "/s");
    print("idle_pss_mb", median({far.kovaniMemory.pssMb, near.kovaniMemory.pssMb}), "MB");
    print("shown_pss_mb", far.shownMemory.pssMb, "MB");
    print("idle_uss_mb", median({far.kovaniMemory.ussMb, near.kovaniMemory.ussMb}), "MB");
    print("shown_uss_mb", far.shownMemory.ussMb, "MB");

    print("bare_idle_cpu_ms", median({far.bareCpuMs, near.bareCpuMs}), "ms");
    print("bare_wakeups_per_s", median({far.bareWakeupsPerSecond, near.bareWakeupsPerSecond}),
          "/s");
    const ProcessStats::Memory bare = bareMemory(desktop, options);
    print("bare_pss_mb", bare.pssMb, "MB");
    print("bare_uss_mb", bare.ussMb, "MB");
    print("bare_start_to_tray_ms", median(bareStarts), "ms");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Stopped by hand, it still stops what it started and removes its folders.
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    try {
        run(parse(application));
    } catch (const Failure& failure) {
        std::fprintf(stderr, "kovani_app_bench: %s\n", qPrintable(failure.what));
        if (!failure.output.isEmpty())
            std::fprintf(stderr, "its output ends:\n%s\n", qPrintable(failure.output));
        return 1;
    }
    return 0;
}
