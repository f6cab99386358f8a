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
    virtual void requestPermission(std::function<void()> done) { done(); }
    // Whether notifications are refused; the answer arrives later, on the main thread.
    virtual void fetchDenied(std::function<void(bool denied)> done) { done(false); }
    // Replaces the kind's earlier notification, if any.
    virtual void post(ReminderKind, const QString& /*title*/, const QString& /*body*/) {}
    virtual void withdraw(ReminderKind) {}
    // Withdraws every notification still shown, and returns only once the service has them:
    // for the end of the process, after which nothing more would be sent.
    virtual void withdrawAll() {}
};
