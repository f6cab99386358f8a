#pragma once

#include <QTime>

// Quiet hours are stored as minutes after midnight; the pickers edit a time of day.
namespace QuietTime {

// The time of day of a minute count; a count past a day wraps into it.
QTime fromMinutes(int minutes);
// Minutes after midnight of a time of day; a time that is not valid counts as midnight.
int toMinutes(const QTime& time);

} // namespace QuietTime
