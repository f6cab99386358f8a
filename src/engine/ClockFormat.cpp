/*
 * Turns a number of seconds into text for the menu, running text and the card. menu and shortForm
 * first cut fractions off through wholeSeconds, while words takes whole seconds and treats
 * negative ones as 0.
 */
#include "engine/ClockFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole seconds, never negative; a time beyond any real countdown is shown at this bound instead
// of overflowing.
qint64 wholeSeconds(double seconds)
{
    constexpr double longest = 1e12;
    // Written as a negated comparison so that NaN, which fails every ordering test, also gives 0.
    if (!(seconds > 0))
        return 0;
    // The bound is applied before the cast, since converting a double that does not fit a qint64
    // is undefined. 59.9 becomes 59.
    return qint64(std::floor(std::min(seconds, longest)));
}

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString ClockFormat::menu(double seconds, bool precise, bool chinese)
{
    const qint64 s = wholeSeconds(seconds);
    // 599 gives "9:59" and 600 gives "10m". Precise output never splits off hours, so 3725 reads
    // "62:05".
    if (precise || s < 600)
        return QString::number(s / 60) + QLatin1Char(':') + twoDigits(s % 60);
    const qint64 hours = s / 3600;
    const qint64 minutes = (s % 3600) / 60;
    if (s >= 3600 && chinese)
        return QString::number(hours) + QStringLiteral("时") + QString::number(minutes) +
               QStringLiteral("分");
    // Leftover seconds are dropped: 3725 gives "1h 2m".
    if (s >= 3600)
        return QString::number(hours) + QStringLiteral("h ") + QString::number(minutes) +
               QLatin1Char('m');
    return QString::number(minutes) + (chinese ? QStringLiteral("分") : QStringLiteral("m"));
}

QString ClockFormat::words(qint64 seconds, bool chinese)
{
    const qint64 s = std::max<qint64>(seconds, 0);
    // The lower bound keeps 0, which also divides evenly by 60, from reading as minutes. 120 gives
    // "2 minutes", 90 falls through to "1 min 30 sec".
    if (seconds >= 60 && s % 60 == 0) {
        if (chinese)
            return QString::number(s / 60) + QStringLiteral(" 分钟");
        return s == 60 ? QStringLiteral("1 minute")
                       : QString::number(s / 60) + QStringLiteral(" minutes");
    }
    if (seconds > 60 && chinese)
        return QString::number(s / 60) + QStringLiteral(" 分 ") + QString::number(s % 60) +
               QStringLiteral(" 秒");
    if (seconds > 60)
        return QString::number(s / 60) + QStringLiteral(" min ") + QString::number(s % 60) +
               QStringLiteral(" sec");
    if (chinese)
        return QString::number(s) + QStringLiteral(" 秒");
    return seconds == 1 ? QStringLiteral("1 second")
                        : QString::number(s) + QStringLiteral(" seconds");
}

QString ClockFormat::shortForm(double seconds)
{
    const qint64 s = wholeSeconds(seconds);
    if (s < 3600)
        return QString::number(s / 60) + QLatin1Char(':') + twoDigits(s % 60);
    // Minutes are padded once hours lead: 3725 gives "1:02:05", while 65 gives "1:05" above.
    return QString::number(s / 3600) + QLatin1Char(':') + twoDigits((s % 3600) / 60) +
           QLatin1Char(':') + twoDigits(s % 60);
}
