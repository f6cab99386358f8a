#pragma once

#include "engine/Reminder.h"

#include <QObject>
#include <QtQml/qqml.h>

// One reminder as QML knows it: the model's `eyes` and `stand`, never made in QML.
struct ReminderForeign {
    Q_GADGET
    QML_FOREIGN(Reminder)
    QML_NAMED_ELEMENT(Reminder)
    QML_UNCREATABLE("The model keeps the reminders.")
};
