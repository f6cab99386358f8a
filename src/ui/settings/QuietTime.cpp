#include "ui/settings/QuietTime.h"

namespace QuietTime {

QTime fromMinutes(int minutes)
{
    const int hour = minutes / 60 - minutes / 1440 * 24;
    return {hour, minutes % 60};
}

int toMinutes(const QTime& time)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

} // namespace QuietTime
