/*
 * Fills in a notification by passing the model to a short-lived StatusTexts, so its wording
 * follows that class.
 */
#include "status/RestNotificationTexts.h"

#include "status/StatusTexts.h"

QString RestNotificationTexts::title(const AppModel& model, ReminderKind kind) const
{
    return StatusTexts(model).restLine(kind);
}

QString RestNotificationTexts::body(const AppModel& model, ReminderKind kind) const
{
    return StatusTexts(model).instructionLine(kind);
}
