/*
 * Builds an AppModel on test doubles for the clock, notifier, sound, panels, prefetch, languages
 * and login item, over a real JSON settings file in a temp folder. A test may first seed the file
 * with writeDocument() or writeSnapshot(), then calls make(), which wires the services and creates
 * the model. From then on it moves the clock, calls the model and reads what the doubles recorded.
 * Time stands still unless the test moves it.
 */
#pragma once

#include "engine/AerialPrefetch.h"
#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/JsonSettingsStore.h"
#include "engine/LoginItem.h"
#include "engine/Notifier.h"
#include "engine/PreferredLanguages.h"
#include "engine/RestPanels.h"
#include "engine/RestSound.h"
#include "status/RestNotificationTexts.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>
#include <vector>

// A clock the test sets and moves.
class TestClock final : public Clock {
public:
    double now() const override { return m_now; }
    void set(double t) { m_now = t; }
    void advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0;
};

// Seconds since 1970 of a local wall-clock time in the test's time zone.
inline double localTime(int year, int month, int day, int hour, int minute, double second = 0)
{
    // The zone is the system's, so the same arguments give different seconds on machines in
    // different zones, while the local hour stays as asked.
    const QDateTime at(QDate(year, month, day), QTime(hour, minute), QTimeZone::systemTimeZone());
    return static_cast<double>(at.toSecsSinceEpoch()) + second;
}

class RecordingNotifier final : public Notifier {
public:
    struct Post {
        ReminderKind kind;
        QString title;
        QString body;
    };
    void post(ReminderKind kind, const QString& title, const QString& body) override
    {
        posts.push_back({kind, title, body});
    }
    void withdraw(ReminderKind kind) override { withdrawals.push_back(kind); }
    // Answers before it returns, so a caller must be ready for the callback to run inside the
    // call.
    void fetchDenied(std::function<void(bool)> done) override { done(denied); }

    std::vector<Post> posts;
    std::vector<ReminderKind> withdrawals;
    bool denied = false;
};

class CountingSound final : public RestSound {
public:
    void playGlass() override { ++plays; }
    int plays = 0;
};

class CountingPanels final : public RestPanels {
public:
    void sync(AppModel& model) override
    {
        ++syncs;
        // Taken from the model at each sync, so shown() follows a change of rest only after the
        // next sync() or hide().
        up = model.isResting(ReminderKind::eyes) || model.isResting(ReminderKind::stand);
    }
    void hide() override
    {
        ++hides;
        up = false;
    }
    bool shown() const override { return up; }
    int syncs = 0;
    int hides = 0;
    // Whether panels would be on screen now; unlike the two counters it goes back to false.
    bool up = false;
};

class RecordingPrefetch final : public AerialPrefetch {
public:
    void prefetch(const QString& id) override { ids << id; }
    QStringList ids;
};

class FixedLanguages final : public PreferredLanguages {
public:
    QStringList preferred() const override { return languages; }
    QStringList languages{QStringLiteral("en-US")};
};

class SwitchableLoginItem final : public LoginItem {
public:
    Status status() const override { return on ? Status::enabled : Status::notRegistered; }
    bool setEnabled(bool enable) override
    {
        // A refused change leaves the status as it was, as if the system had turned it down.
        if (failing)
            return false;
        on = enable;
        return true;
    }
    bool on = false;
    bool failing = false;
};

// The real store, counting the snapshot writes that pass through it.
class CountingStore final : public SettingsStore {
public:
    explicit CountingStore(const QString& path)
        : m_store(path)
    {}
    QJsonValue value(const QString& key) const override { return m_store.value(key); }
    void setValue(const QString& key, const QJsonValue& value) override
    {
        // Counts each write of this key, even one with an unchanged value; removals are not
        // counted.
        if (key == QLatin1String("kovani.snapshot"))
            ++snapshotWrites;
        m_store.setValue(key, value);
    }
    void remove(const QString& key) override { m_store.remove(key); }

    int snapshotWrites = 0;

private:
    JsonSettingsStore m_store;
};

// A model over a settings file in a temp folder, with every outside service recorded.
struct ModelRig {
    // A fixed mid-morning start, so that tests can add minutes or hours without crossing midnight
    // by accident.
    ModelRig() { clock.set(localTime(2026, 3, 10, 10, 0)); }

    QString path() const { return dir.filePath(QStringLiteral("Kovani/Kovani.json")); }

    // Writes a settings document before the model is made.
    void writeDocument(const QJsonObject& document) const
    {
        // A store of its own that is gone when this returns; the model gets another one over the
        // same path in make().
        JsonSettingsStore seed(path());
        for (auto it = document.begin(); it != document.end(); ++it)
            seed.setValue(it.key(), it.value());
    }
    void writeSnapshot(const QJsonObject& snapshot) const
    {
        writeDocument({{QStringLiteral("kovani.snapshot"), snapshot}});
    }

    AppModel& make()
    {
        return make(EngineServices{
            .notifier = &notifier,
            .sound = &sound,
            .panels = &panels,
            .aerials = &prefetch,
            .loginItem = &login,
        });
    }

    // A model with these services, on the rig's clock, store, languages and notification texts.
    AppModel& make(EngineServices services)
    {
        // Only the texts can be replaced by the caller; the clock, store and languages given in
        // services are overwritten below.
        if (!services.notificationTexts)
            services.notificationTexts = &notificationTexts;
        // A new store starts its count of snapshot writes at 0, and the model is given its
        // address, so it has to exist first.
        store = std::make_unique<CountingStore>(path());
        services.clock = &clock;
        services.store = store.get();
        services.languages = &languages;
        model = std::make_unique<AppModel>(services);
        return *model;
    }

    // A model whose eye rest opened, was put off five minutes and has opened again.
    AppModel& makeWithEyeRestBackFromPostponing()
    {
        AppModel& made = make();
        made.beginRest(ReminderKind::eyes, false, false);
        made.snooze(ReminderKind::eyes, 5);
        // Five minutes are 300 seconds, so the clock stands exactly at the end of the delay when
        // refresh() looks.
        clock.advance(300);
        made.refresh();
        return made;
    }

    // The snapshot as written on disk.
    QJsonObject storedSnapshot() const
    {
        // Reads the file itself rather than asking the store, so it shows what reached the disk. A
        // missing file, broken JSON or an absent key all give an empty object.
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll())
            .object()
            .value(QStringLiteral("kovani.snapshot"))
            .toObject();
    }

    QTemporaryDir dir;
    TestClock clock;
    FixedLanguages languages;
    RecordingNotifier notifier;
    RestNotificationTexts notificationTexts;
    CountingSound sound;
    CountingPanels panels;
    RecordingPrefetch prefetch;
    SwitchableLoginItem login;
    std::unique_ptr<CountingStore> store;
    // Declared last and so destroyed first, while the store and the services whose addresses it
    // was given still exist.
    std::unique_ptr<AppModel> model;
};
