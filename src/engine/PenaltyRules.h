#pragma once

// How postponing and ending early are paid for: pure functions of the plain settings and the
// counts the model keeps. They apply only while penalties are on.
namespace PenaltyRules {

inline constexpr int highestLevel = 4;
inline constexpr int postponementsAllowed = 2;

// Each level takes a fifth off the countdown, down to a minute.
double countdown(double plainSeconds, int level);
// Each level adds half the rest, up to the longest the kind allows.
double restLength(double plainSeconds, int level, double longestSeconds);
// The level after a postponement or an early end.
int afterDodge(int level);
bool canPostpone(int postponements);
// A rest of this length with this much left may not be ended by hand yet.
bool beforeHalfway(double length, double remaining);

} // namespace PenaltyRules
