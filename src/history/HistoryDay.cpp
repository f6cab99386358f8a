/*
 * Tallies one rest under its kind; an ending neither taken nor dodged adds nothing.
 */
#include "history/HistoryDay.h"

void HistoryDay::count(const RestRecord& record)
{
    if (countsAsTaken(record.ending))
        ++taken[kindIndex(record.kind)];
    else if (countsAsDodged(record.ending))
        ++dodged[kindIndex(record.kind)];
}
