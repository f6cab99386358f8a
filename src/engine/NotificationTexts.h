#pragma once

#include "engine/ReminderKind.h"

#include <QString>

class AppModel;

// The words of a rest's notification, written above the engine. The base class has none.
class NotificationTexts {
public:
    virtual ~NotificationTexts() = default;
    virtual QString title(const AppModel& /*model*/, ReminderKind /*kind*/) const { return {}; }
    virtual QString body(const AppModel& /*model*/, ReminderKind /*kind*/) const { return {}; }
};
