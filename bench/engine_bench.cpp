// Measures the engine's costs that every user pays: the idle one-second tick, writing the
// snapshot durably, and starting up with a full snapshot on disk.
//
// Usage: kovani_engine_bench [folder on a real disk, default: the current folder]

#include "engine/AppModel.h"
#include "engine/JsonSettingsStore.h"
#include "engine/RestPanels.h"
#include "engine/SystemClock.h"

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
    void sync(AppModel&) override { ++calls; }
    void hide() override { ++calls; }
    int calls = 0;
};

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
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
    AppModel model({.clock = &clock, .store = &store, .panels = &panels});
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

    std::printf("tick_idle_us: %.3f us\n", tick);
    std::printf("persist_us: %.1f us\n", persist);
    std::printf("construct_us: %.1f us\n", construct);
    return 0;
}
