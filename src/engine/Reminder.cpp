/*
 * The setters hand the value to the model together with this reminder's kind and write no field
 * themselves, so a change has one path.
 */
#include "engine/Reminder.h"

#include "engine/AppModel.h"

Reminder::Reminder(AppModel& model, ReminderKind kind)
    : QObject(&model)
    , m_model(model)
    , m_kind(kind)
    , m_settings(ReminderSettings::defaults(kind))
{}

void Reminder::setEnabled(bool on)
{
    m_model.setEnabled(m_kind, on);
}

void Reminder::setIntervalMinutes(int minutes)
{
    m_model.setIntervalMinutes(m_kind, minutes);
}

void Reminder::setRestSeconds(int seconds)
{
    m_model.setRestSeconds(m_kind, seconds);
}
