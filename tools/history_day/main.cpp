// Fills a rest history with days of simulated use: the model runs on a clock of its own from
// 9:00 to 17:30 of each day, the reminders at their defaults, and a user who mostly lets rests
// run out but now and then postpones, ends early or resets one, and starts one held rest a day.
// For looking at the history's views with a record that the engine itself wrote.
//
// Usage: kovani_history_day HISTORY_FILE [DAYS, default 1, ending today at the current time]

#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/JsonSettingsStore.h"
#include "history/RestHistory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class SimulatedClock final : public Clock {
public:
    double now() const override { return t; }
    double t = 0;
};

double at(QDate day, int hour, int minute)
{
    return double(QDateTime(day, QTime(hour, minute)).toSecsSinceEpoch());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kovani_history_day HISTORY_FILE [DAYS]\n");
        return 2;
    }
    const int days = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const auto realNow = double(QDateTime::currentSecsSinceEpoch());
    const QDate today = QDate::currentDate();

    QTemporaryDir settings;
    SimulatedClock clock;
    clock.t = at(today.addDays(1 - days), 9, 0);
    JsonSettingsStore store(settings.filePath(QStringLiteral("Kovani.json")));
    RestHistory history(QString::fromLocal8Bit(argv[1]), clock.t);
    AppModel model({.clock = &clock, .store = &store, .restLog = &history});
    model.start();

    int rests = 0;
    for (int d = 0; d < days; ++d) {
        const QDate day = today.addDays(d + 1 - days);
        clock.t = at(day, 9, 0);
        const double end = std::min(at(day, 17, 30), realNow);
        bool heldToday = false;
        KindMap<double> opened;
        while (clock.t < end) {
            clock.t += 1;
            model.refresh();
            if (!heldToday && clock.t >= at(day, 11, 0) && !model.isResting(ReminderKind::eyes)) {
                heldToday = true;
                model.beginQuickRest();
            }
            for (ReminderKind kind : allKinds) {
                if (!model.isResting(kind)) {
                    opened.remove(kind);
                    continue;
                }
                if (!opened.has(kind)) {
                    opened.set(kind, clock.t);
                    ++rests;
                }
                const double shown = clock.t - *opened.get(kind);
                const double length = model.restDuration(kind);
                if (model.heldRest().contains(kind) && shown >= length + 15)
                    // NOLINTNEXTLINE(bugprone-branch-clone): the order decides which rule wins.
                    model.finishRest(kind, false);
                else if (rests % 9 == 4 && shown >= 5)
                    model.snooze(kind, rests % 2 ? 5 : 10);
                else if (rests % 13 == 7 && shown >= length * 0.6)
                    model.finishRest(kind, false);
                else if (rests % 17 == 10 && shown >= 3)
                    model.reset(kind);
            }
        }
    }
    std::printf("%d rests over %d days\n", rests, days);
    return 0;
}
