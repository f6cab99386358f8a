#pragma once

#include "engine/ReminderKind.h"

#include <QString>

#include <functional>

// The desktop's notification service. The base class does nothing: rests still show without it.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void prepare() {}
    // Asks the service to take our notifications; done runs on the main thread when answered.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): overrides keep the callback.
    virtual void requestPermission(std::function<void()> done) { done(); }
    // Whether notifications are refused; the answer arrives later, on the main thread.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): overrides keep the callback.
    virtual void fetchDenied(std::function<void(bool denied)> done) { done(false); }
    // Replaces the kind's earlier notification, if any.
    virtual void post(ReminderKind /*kind*/, const QString& /*title*/, const QString& /*body*/) {}
    virtual void withdraw(ReminderKind /*kind*/) {}
    // Withdraws every notification still shown, and returns only once the service has them:
    // for the end of the process, after which nothing more would be sent.
    virtual void withdrawAll() {}
};
