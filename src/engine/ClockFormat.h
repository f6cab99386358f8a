#pragma once

#include <QString>

// The three duration formats of the status lines.
namespace ClockFormat {
// The tray countdown: m:ss, or whole minutes (and hours) from 10 minutes on unless precise.
QString menu(double seconds, bool precise, bool chinese);
// The spoken and running-text duration.
QString words(qint64 seconds, bool chinese);
// The card figure and the overlay ring: m:ss, or h:mm:ss from an hour on.
QString shortForm(double seconds);
} // namespace ClockFormat
