#pragma once

#include "engine/IdleWatch.h"
#include "engine/WaitCondition.h"
#include "support/ModelRig.h"

#include <optional>

// An idle watch the test drives: it says when input went away and when it came back.
class ScriptedIdleWatch final : public IdleWatch {
public:
    bool isAvailable() const override { return true; }
    UnavailableReason unavailableReason() const override { return UnavailableReason::none; }
    void setThreshold(std::chrono::seconds given) override { threshold = given; }

    std::optional<std::chrono::seconds> threshold;
};

// A wait condition the test switches, or one that cannot be seen for a reason.
class SwitchedWait final : public WaitCondition {
public:
    bool isAvailable() const override { return reason == UnavailableReason::none; }
    UnavailableReason unavailableReason() const override { return reason; }
    bool isActive() const override { return active; }
    void set(bool on)
    {
        active = on;
        emit activeChanged();
    }

    bool active = false;
    UnavailableReason reason = UnavailableReason::none;
};

// A started model whose activity comes from the test.
struct ActivityRig : ModelRig {
    AppModel& makeStarted()
    {
        AppModel& model = make(EngineServices{
            .notifier = &notifier,
            .sound = &sound,
            .panels = &panels,
            .idleWatch = &idle,
            .callWait = &waits[waitIndex(WaitReason::call)],
            .screenShareWait = &waits[waitIndex(WaitReason::screenSharing)],
            .fullScreenWait = &waits[waitIndex(WaitReason::fullScreen)],
        });
        model.start();
        return model;
    }
    SwitchedWait& wait(WaitReason reason) { return waits[waitIndex(reason)]; }

    // No input for the given seconds, then input again.
    void away(double seconds)
    {
        clock.advance(seconds);
        emit idle.idleStarted(std::chrono::seconds(qint64(seconds)));
        emit idle.idleEnded();
    }

    ScriptedIdleWatch idle;
    std::array<SwitchedWait, 3> waits;
};
