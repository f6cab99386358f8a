#include "engine/PenaltyRules.h"

#include <algorithm>

namespace {

constexpr double countdownCutPerLevel = 0.2;
constexpr double shortestPenalisedCountdown = 60;
constexpr double restLengtheningPerLevel = 0.5;
// Lets the halfway mark count a little early.
constexpr double slack = 0.2;
// Stored times are seconds since 1970, so sums carry rounding of a few tenths of a microsecond;
// a boundary is judged as if it were met exactly.
constexpr double rounding = 1e-6;

} // namespace

namespace PenaltyRules {

double countdown(double plainSeconds, int level)
{
    level = std::min(level, highestLevel);
    return std::max(plainSeconds * (1 - countdownCutPerLevel * level), shortestPenalisedCountdown);
}

double restLength(double plainSeconds, int level, double longestSeconds)
{
    level = std::min(level, highestLevel);
    return std::min(plainSeconds * (1 + restLengtheningPerLevel * level), longestSeconds);
}

int afterDodge(int level)
{
    return std::min(level + 1, highestLevel);
}

bool canPostpone(int postponements)
{
    return postponements < postponementsAllowed;
}

bool beforeHalfway(double length, double remaining)
{
    const double elapsed = length - remaining;
    return length > 0 && length * 0.5 > elapsed + slack + rounding;
}

} // namespace PenaltyRules
