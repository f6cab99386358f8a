/*
 * Drives an AppModel through 5000 random operations per seed, on a clock moved by hand and a store
 * kept in memory. randomOperations lets operate make one change, then has checkInvariants look at
 * each kind. Every 250 steps the model is also rebuilt from the store, so what was saved is tested
 * along with the live state. Each model holds plain pointers to the clock, store and languages,
 * which must outlive it; they are declared before it and so destroyed after it.
 */
#include "support/ModelRig.h"

#include <QRandomGenerator>
#include <QTest>

#include <map>

namespace {

class MemoryStore final : public SettingsStore {
public:
    // A missing key gives an undefined QJsonValue, so a new store starts the model with nothing
    // saved.
    QJsonValue value(const QString& key) const override { return m_values.value(key); }
    void setValue(const QString& key, const QJsonValue& value) override
    {
        m_values.insert(key, value);
    }
    void remove(const QString& key) override { m_values.remove(key); }
    // QJsonObject keeps its keys sorted, so equal contents give equal bytes and two documents can
    // be compared directly.
    QByteArray document() const { return QJsonDocument(m_values).toJson(); }

private:
    QJsonObject m_values;
};

} // namespace

// Thousands of random operations and clock jumps; after each, every kind is in one schedule
// state, and reloading the stored state at one moment is a fixpoint.
class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void randomOperations_data();
    void randomOperations();

private:
    static void checkInvariants(const AppModel& model, int step);
    static void operate(AppModel& model, TestClock& clock, QRandomGenerator& random);
};

void SoakTest::randomOperations_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 7u, 2026u, 31337u})
        QTest::addRow("seed %u", seed) << seed;
}

void SoakTest::checkInvariants(const AppModel& model, int step)
{
    for (ReminderKind kind : allKinds) {
        // Each has() adds 0 or 1, so the sum is the number of states that hold this kind. Zero
        // passes; two or more would give one kind rival times.
        const int states = model.nextFire().has(kind) + model.frozenCountdown().has(kind) +
                           model.restEnds().has(kind) + model.frozenRest().has(kind) +
                           model.lockFrozenRest().has(kind);
        if (states > 1)
            QFAIL(qPrintable(QStringLiteral("step %1: %2 holds %3 schedule states")
                                 .arg(step)
                                 .arg(rawValue(kind))
                                 .arg(states)));
        const bool anyRest = model.restEnds().has(kind) || model.frozenRest().has(kind) ||
                             model.lockFrozenRest().has(kind);
        // Held is a mark on a rest, not a state of its own, so it needs one of the three rest
        // states beside it.
        if (model.heldRest().contains(kind) && !anyRest)
            QFAIL(qPrintable(QStringLiteral("step %1: held without a rest").arg(step)));
        const int level = model.penaltyLevel(kind);
        const int count = model.snoozeCount(kind);
        if (level < 0 || level > 4 || count < 0 || count > 2)
            QFAIL(qPrintable(
                QStringLiteral("step %1: level %2, count %3").arg(step).arg(level).arg(count)));
        // A remaining time of 0 is valid, since a rest can be over and still held; a length of 0
        // is not.
        if (model.restRemaining(kind) < 0 || model.restDuration(kind) <= 0)
            QFAIL(qPrintable(QStringLiteral("step %1: bad rest times").arg(step)));
    }
}

// Apart from resume, no operation asks first whether it fits the current state: a rest may be
// finished or snoozed when none is running.
void SoakTest::operate(AppModel& model, TestClock& clock, QRandomGenerator& random)
{
    const ReminderKind kind = random.bounded(2) ? ReminderKind::stand : ReminderKind::eyes;
    const auto chance = [&](int outOf) { return random.bounded(outOf) == 0; };
    // Draws 0 to 21. Cases 0 to 16 take one value each and the default takes the other five, so
    // small steps of time are the commonest operation.
    switch (random.bounded(22)) {
    case 0:
        model.setEnabled(kind, !chance(4));
        break;
    case 1:
        // The upper bound is exclusive, so this gives -5 to 199: zero and negative minutes must be
        // coped with too.
        model.setIntervalMinutes(ReminderKind::eyes, random.bounded(-5, 200));
        break;
    case 2:
        model.setRestSeconds(ReminderKind::stand, random.bounded(0, 1000));
        break;
    case 3:
        model.setRestSeconds(ReminderKind::eyes, random.bounded(0, 400));
        break;
    case 4:
        model.beginRest(kind, chance(2), chance(2));
        break;
    case 5:
        model.beginQuickRest();
        break;
    case 6:
        model.finishRest(kind, chance(3));
        break;
    case 7:
        model.snooze(kind, random.bounded(-1, 12));
        break;
    case 8:
        model.reset(kind);
        break;
    case 9:
        model.pause(random.bounded(-10, 130));
        break;
    case 10:
        if (model.isPaused())
            model.resume();
        break;
    case 11:
        model.setScreenLocked(chance(2));
        break;
    case 12:
        model.apply(allPresets[random.bounded(3)]);
        break;
    case 13:
        model.setPenaltyEnabled(!chance(3));
        break;
    case 14:
        model.setQuietEnabled(chance(2));
        model.setQuietStartMinutes(random.bounded(0, 1440));
        model.setQuietEndMinutes(random.bounded(0, 1440));
        break;
    case 15:
        clock.advance(-random.bounded(1, 4000)); // the clock is set back
        model.refresh();
        break;
    case 16:
        clock.advance(random.bounded(3600, 30 * 3600)); // a night's sleep, across midnight
        model.refresh();
        break;
    default:
        // Whole seconds plus thousandths, from 0 to 119.999: 45 and 250 advance the clock by 45.25
        // s, so times off the whole second occur.
        clock.advance(random.bounded(0, 120) + random.bounded(1000) / 1000.0);
        model.refresh();
        break;
    }
}

void SoakTest::randomOperations()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    TestClock clock;
    clock.set(localTime(2026, 3, 10, 21, 30));
    MemoryStore store;
    FixedLanguages languages;
    const EngineServices services{.clock = &clock, .store = &store, .languages = &languages};
    auto model = std::make_unique<AppModel>(services);
    for (int step = 0; step < 5000; ++step) {
        operate(*model, clock, random);
        checkInvariants(*model, step);
        // Passes at steps 249, 499 and so on up to 4999, which is 20 restarts per seed.
        if (step % 250 != 249)
            continue;
        // Restart twice at the same moment: the second start writes what the first wrote.
        model.reset();
        model = std::make_unique<AppModel>(services);
        checkInvariants(*model, step);
        const QByteArray first = store.document();
        model.reset();
        model = std::make_unique<AppModel>(services);
        QCOMPARE(store.document(), first);
    }
}

QTEST_GUILESS_MAIN(SoakTest)
#include "tst_soak.moc"
