/*
 * Keeps delayed calls in a list and runs them only when advance() moves the time on, so timing in
 * a test is exact.
 */
#pragma once

#include "engine/DelayedCalls.h"

#include <QPointer>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

// Delayed calls that run when the test moves its time on.
class ManualCalls final : public DelayedCalls {
public:
    void after(int milliseconds, QObject* context, std::function<void()> call) override
    {
        pending.push_back({now + milliseconds, order++, context, std::move(call)});
    }
    // Runs everything due by then, earliest first, also what those calls queue in turn.
    void advance(int milliseconds)
    {
        const qint64 until = now + milliseconds;
        for (;;) {
            auto next = std::min_element(pending.begin(), pending.end(), [](auto& a, auto& b) {
                return std::tie(a.due, a.order) < std::tie(b.due, b.order);
            });
            if (next == pending.end() || next->due > until)
                break;
            // Taken out of the list before it runs, since the call may queue more and move the
            // vector's storage.
            Pending due = std::move(*next);
            pending.erase(next);
            // Calls queued in turn count from here: in advance(100), one due at 30 that asks for
            // 50 more runs at 80.
            now = due.due;
            // A call whose context has been destroyed is dropped.
            if (due.context)
                due.call();
        }
        now = until;
    }

    qint64 time() const { return now; }
    bool idle() const { return pending.empty(); }

private:
    struct Pending {
        qint64 due;
        qint64 order;
        QPointer<QObject> context;
        std::function<void()> call;
    };
    std::vector<Pending> pending;
    qint64 now = 0;
    qint64 order = 0;
};
