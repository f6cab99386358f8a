/*
 * Implements Clock as a final class overriding now().
 */
#pragma once

#include "engine/Clock.h"

class SystemClock final : public Clock {
public:
    double now() const override;
};
