/*
 * Builds the short sentences of the rest history in Chinese or English from counts the caller has
 * already worked out. Nothing is stored, and the functions don't depend on each other's order.
 * English needs separate singular forms in places, where Chinese uses one form for every number.
 */
#include "status/HistoryTexts.h"

#include <array>

namespace {

// Both texts must end in a null character, as literals do, because fromUtf16 gets no length.
QString pick(bool chinese, const char16_t* zh, const char16_t* en)
{
    return QString::fromUtf16(chinese ? zh : en);
}

// For the English text only: 1 gives "1 rest", while 0 and 3 give "0 rests" and "3 rests".
QString rests(int count)
{
    return count == 1 ? QStringLiteral("1 rest") : QStringLiteral("%1 rests").arg(count);
}

} // namespace

QString HistoryTexts::todayLine(int taken, int dodged, bool chinese)
{
    // A day with nothing to report gives an empty string instead of a line of zeros.
    if (taken == 0 && dodged == 0)
        return {};
    if (chinese)
        return QStringLiteral("今天：休息 %1 次，躲过 %2 次").arg(taken).arg(dodged);
    // The first arg puts in a finished phrase, the second a bare number: 3 and 1 give "Today: 3
    // rests, 1 dodged".
    return QStringLiteral("Today: %1, %2 dodged").arg(rests(taken)).arg(dodged);
}

// The minutes matter only for a postponed rest and are ignored for the other endings.
QString HistoryTexts::ending(RestEnding ending, int postponedMinutes, bool chinese)
{
    switch (ending) {
    case RestEnding::completed:
        return pick(chinese, u"完成", u"Taken");
    case RestEnding::heldPastEnd:
        return pick(chinese, u"完成，多休息了一会", u"Taken, and held on longer");
    case RestEnding::endedEarly:
        return pick(chinese, u"提前结束", u"Ended early");
    case RestEnding::postponed:
        return chinese ? QStringLiteral("推迟 %1 分钟").arg(postponedMinutes)
                       : QStringLiteral("Postponed %1 min").arg(postponedMinutes);
    case RestEnding::reset:
        return pick(chinese, u"重新计时", u"Reset");
    case RestEnding::cancelled:
        return pick(chinese, u"已取消", u"Cancelled");
    }
    return {};
}

// Days count from 1 for Monday to 7 for Sunday, as in QDate. The Chinese result is the single day
// character without a prefix.
QString HistoryTexts::weekday(int dayOfWeek, bool chinese)
{
    static constexpr std::array<const char16_t*, 7> zh = {u"一", u"二", u"三", u"四",
                                                          u"五", u"六", u"日"};
    static constexpr std::array<const char16_t*, 7> en = {u"Mon", u"Tue", u"Wed", u"Thu",
                                                          u"Fri", u"Sat", u"Sun"};
    // Monday's 1 becomes 0 and Sunday's 7 becomes 6. Adding 7 keeps a 0 from giving a negative
    // index; it maps to Sunday too.
    const int index = (dayOfWeek - 1 + 7) % 7;
    return QString::fromUtf16(chinese ? zh[index] : en[index]);
}

QString HistoryTexts::weekTotals(int taken, int dodged, bool chinese)
{
    if (chinese)
        return QStringLiteral("本周休息 %1 次，躲过 %2 次").arg(taken).arg(dodged);
    // No singular form is needed, since "1 taken" reads as well as "2 taken".
    return QStringLiteral("This week: %1 taken, %2 dodged").arg(taken).arg(dodged);
}

QString HistoryTexts::lastWeek(int taken, int dodged, bool chinese)
{
    if (chinese)
        return QStringLiteral("上周同期休息 %1 次，躲过 %2 次").arg(taken).arg(dodged);
    return QStringLiteral("Last week by now: %1 taken, %2 dodged").arg(taken).arg(dodged);
}

QString HistoryTexts::comparison(int taken, int takenLastWeek, bool chinese)
{
    // The sign picks the wording and the number is shown without it: 3 against 5 gives -2, so "2
    // fewer than last week".
    const int difference = taken - takenLastWeek;
    if (difference == 0)
        return pick(chinese, u"和上周持平", u"Level with last week");
    if (chinese)
        return difference > 0 ? QStringLiteral("比上周多 %1 次").arg(difference)
                              : QStringLiteral("比上周少 %1 次").arg(-difference);
    return difference > 0 ? QStringLiteral("%1 more than last week").arg(difference)
                          : QStringLiteral("%1 fewer than last week").arg(-difference);
}

QString HistoryTexts::streak(int days, bool chinese)
{
    if (chinese)
        return QStringLiteral("连续 %1 天没有躲过休息").arg(days);
    // Only 1 takes the singular; zero is not special and reads "0 days in a row".
    return days == 1 ? QStringLiteral("1 day in a row with no rest dodged")
                     : QStringLiteral("%1 days in a row with no rest dodged").arg(days);
}
