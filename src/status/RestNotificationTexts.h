#pragma once

#include "engine/NotificationTexts.h"

// A rest's notification: the rest's prompt over its instruction.
class RestNotificationTexts final : public NotificationTexts {
public:
    QString title(const AppModel& model, ReminderKind kind) const override;
    QString body(const AppModel& model, ReminderKind kind) const override;
};
