/*
 * Names the endings in one table that is searched in both directions, so writing and reading
 * cannot disagree, and sorts endings into taken and dodged.
 */
#include "engine/RestEnding.h"

#include <array>
#include <utility>

namespace {

// A new ending needs a row here and a larger array size; without the row rawValue gives a null
// string and the ending cannot be read back.
constexpr std::array<std::pair<RestEnding, const char*>, 6> names{{
    {RestEnding::completed, "completed"},
    {RestEnding::heldPastEnd, "heldPastEnd"},
    {RestEnding::endedEarly, "endedEarly"},
    {RestEnding::postponed, "postponed"},
    {RestEnding::reset, "reset"},
    {RestEnding::cancelled, "cancelled"},
}};

} // namespace

QString rawValue(RestEnding ending)
{
    for (const auto& [value, name] : names) {
        if (value == ending)
            return QLatin1String(name);
    }
    return {};
}

std::optional<RestEnding> restEndingFromRaw(const QString& raw)
{
    for (const auto& [value, name] : names) {
        if (raw == QLatin1String(name))
            return value;
    }
    return std::nullopt;
}

bool countsAsTaken(RestEnding ending)
{
    return ending == RestEnding::completed || ending == RestEnding::heldPastEnd;
}

bool countsAsDodged(RestEnding ending)
{
    return ending == RestEnding::endedEarly || ending == RestEnding::postponed ||
           ending == RestEnding::reset;
}
