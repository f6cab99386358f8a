#pragma once

// Wall-clock time as seconds since 1970-01-01 00:00:00 UTC, with sub-second resolution.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};
