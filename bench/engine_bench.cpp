// Measures the engine's costs that every user pays: the idle one-second tick with the rest
// history attached, writing the snapshot durably, starting up with a full snapshot on disk,
// recording a rest in the history, and the history's week from a year of rests.
//
// Usage: kovani_engine_bench [folder on a real disk, default: the current folder]

#include "engine/AppModel.h"
#include "engine/JsonSettingsStore.h"
#include "engine/RestPanels.h"
#include "engine/SystemClock.h"
#include "history/RestHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/vfs.h>
#include <vector>

namespace {

constexpr long tmpfsMagic = 0x01021994;

class SettableClock final : public Clock {
public:
    double now() const override { return t; }
    double t = SystemClock().now();
};

class CountingPanels final : public RestPanels {
public:
    void sync(AppModel& /*model*/) override { ++calls; }
    void hide() override { ++calls; }
    int calls = 0;
};

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// A year of rests, about 40 a day: three eye rests to one stand break, every 12 minutes from
// 8 o'clock. The last 300 days have nothing dodged, so the streak reads back that far.
void fillYear(RestHistory& history, double now)
{
    const double yearAgo = now - 364 * 86400.0;
    for (int day = 0; day < 365; ++day) {
        for (int i = 0; i < 40; ++i) {
            const double opened = yearAgo + day * 86400.0 + 8 * 3600 + i * 720;
            if (opened >= now)
                return;
            const ReminderKind kind = i % 4 == 3 ? ReminderKind::stand : ReminderKind::eyes;
            const bool dodge = day < 65 && i % 9 == 0;
            history.opened(kind, opened, 20, false);
            history.closed(kind, opened + 20, dodge ? 12 : 0,
                           dodge ? RestEnding::postponed : RestEnding::completed, dodge ? 5 : 0);
        }
    }
}

// The median over rounds of the mean time of one call, in microseconds.
double measure(int rounds, int callsPerRound, const std::function<void()>& call)
{
    std::vector<double> samples;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < callsPerRound; ++i)
            call();
        const std::chrono::duration<double, std::micro> spent =
            std::chrono::steady_clock::now() - start;
        samples.push_back(spent.count() / callsPerRound);
    }
    return median(samples);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTemporaryDir dir(base + QStringLiteral("/kovani-bench-XXXXXX"));
    struct statfs fs {};
    if (statfs(QFile::encodeName(dir.path()).constData(), &fs) == 0 && fs.f_type == tmpfsMagic)
        std::fprintf(stderr, "warning: %s is on tmpfs; persist_us then misses the disk\n",
                     qPrintable(dir.path()));
    const QString path = dir.filePath(QStringLiteral("Kovani/Kovani.json"));

    SettableClock clock;
    CountingPanels panels;
    JsonSettingsStore store(path);
    RestHistory history(dir.filePath(QStringLiteral("Kovani/history.sqlite")), clock.t);
    AppModel model({.clock = &clock, .store = &store, .panels = &panels, .restLog = &history});
    model.start();
    const double tick = measure(101, 10000, [&] {
        clock.t += 0.0001;
        model.refresh();
    });
    if (panels.calls != 0)
        std::fprintf(stderr, "warning: the idle tick synced the panels %d times\n", panels.calls);

    const double persist = measure(51, 20, [&] { model.persist(); });

    // A full snapshot: held rest, pause with frozen values, prompts, penalties.
    model.beginRest(ReminderKind::eyes, false, false);
    model.snooze(ReminderKind::eyes, 5);
    model.beginQuickRest();
    model.beginRest(ReminderKind::stand, true, false);
    model.pause(60);
    SystemClock systemClock;
    const double construct = measure(51, 10, [&] {
        JsonSettingsStore loaded(path);
        AppModel fresh({.clock = &systemClock, .store = &loaded});
    });

    // One rest as the record keeps it: the write when it opens and the one when it closes.
    RestHistory written(dir.filePath(QStringLiteral("Kovani/written.sqlite")), clock.t);
    double at = clock.t;
    const double write = measure(51, 20, [&] {
        written.opened(ReminderKind::eyes, at, 20, false);
        written.closed(ReminderKind::eyes, at + 20, 0, RestEnding::completed, 0);
        at += 60;
    });

    RestHistory year(dir.filePath(QStringLiteral("Kovani/year.sqlite")), clock.t);
    fillYear(year, clock.t);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    int streak = 0;
    const double week = measure(21, 5, [&] { streak += year.week(clock.t, zone).streak; }) / 1000;
    if (streak == 0)
        std::fprintf(stderr, "warning: the year's week found no streak\n");

    std::printf("tick_idle_us: %.3f us\n", tick);
    std::printf("persist_us: %.1f us\n", persist);
    std::printf("construct_us: %.1f us\n", construct);
    std::printf("history_write_us: %.1f us\n", write);
    std::printf("history_week_ms: %.2f ms\n", week);
    return 0;
}
