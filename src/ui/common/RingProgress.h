#pragma once

// How much of a countdown ring is lit: the time left over the whole length, never beyond a full
// circle, and nothing for a length that is not positive.
double ringProgress(double remaining, double length);
