#pragma once

#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "engine/JsonSettingsStore.h"
#include "engine/PreferredLanguages.h"

#include <QTemporaryDir>

#include <memory>

class TestClock final : public Clock {
public:
    double now() const override { return m_now; }
    void advance(double seconds) { m_now += seconds; }

private:
    double m_now = 1773108000; // 2026-03-10 10:00 in the tests' time zone
};

class EnglishFirst final : public PreferredLanguages {
public:
    QStringList preferred() const override { return {QStringLiteral("en-US")}; }
};

// The real store on a temp folder, counting the snapshot writes that pass through it.
class CountingStore final : public SettingsStore {
public:
    explicit CountingStore(const QString& path)
        : m_store(path)
    {}
    QJsonValue value(const QString& key) const override { return m_store.value(key); }
    void setValue(const QString& key, const QJsonValue& value) override
    {
        if (key == QLatin1String("kovani.snapshot"))
            ++snapshotWrites;
        m_store.setValue(key, value);
    }
    void remove(const QString& key) override { m_store.remove(key); }

    int snapshotWrites = 0;

private:
    JsonSettingsStore m_store;
};

// A model over a settings file in a temp folder, on a clock the test moves, in English; the
// services under test are filled in by the caller.
struct ModelFixture {
    AppModel& make(EngineServices services)
    {
        services.clock = &clock;
        services.store = &store;
        services.languages = &languages;
        model = std::make_unique<AppModel>(services);
        return *model;
    }

    QTemporaryDir dir;
    TestClock clock;
    EnglishFirst languages;
    CountingStore store{dir.filePath(QStringLiteral("Kovani/Kovani.json"))};
    std::unique_ptr<AppModel> model;
};
