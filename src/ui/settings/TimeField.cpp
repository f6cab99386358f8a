/*
 * Splits minutes after midnight into hour and minute texts and turns typed or stepped input back
 * into minutes. Input does not change m_minutes: submit() only emits the wanted value, and the
 * picker moves once setMinutes() is called with it.
 */
#include "ui/settings/TimeField.h"

#include "ui/settings/NumberField.h"
#include "ui/settings/QuietTime.h"

#include <algorithm>

namespace {

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

int around(int value, int count)
{
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one: -1 with a count of 60 gives 59.
    return (value % count + count) % count;
}

} // namespace

TimeField::TimeField(QObject* parent)
    : QObject(parent)
{}

void TimeField::setMinutes(int minutes)
{
    if (minutes == m_minutes)
        return;
    m_minutes = minutes;
    emit changed();
}

int TimeField::hour() const
{
    return QuietTime::fromMinutes(m_minutes).hour();
}

int TimeField::minute() const
{
    return QuietTime::fromMinutes(m_minutes).minute();
}

QString TimeField::hourText() const
{
    return twoDigits(hour());
}

QString TimeField::minuteText() const
{
    return twoDigits(minute());
}

QString TimeField::text() const
{
    return hourText() + QLatin1Char(':') + minuteText();
}

void TimeField::submitHour(const QString& typed)
{
    if (const auto number = NumberField::integerFrom(typed))
        submit(std::clamp(*number, 0, 23), minute());
    // Emitted even when nothing was submitted, so bound texts are read again and can replace what
    // was typed.
    emit changed();
}

void TimeField::submitMinute(const QString& typed)
{
    if (const auto number = NumberField::integerFrom(typed))
        submit(hour(), std::clamp(*number, 0, 59));
    emit changed();
}

void TimeField::stepHour(int delta)
{
    submit(around(hour() + delta, 24), minute());
}

void TimeField::stepMinute(int delta)
{
    // One step up from 10:59 wraps 60 to 0 and submits 10:00, not 11:00.
    submit(hour(), around(minute() + delta, 60));
}

void TimeField::submit(int hour, int minute)
{
    const int minutes = QuietTime::toMinutes(QTime(hour, minute));
    if (minutes != m_minutes)
        emit submitted(minutes);
}
