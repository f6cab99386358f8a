/*
 * Packs membership into one unsigned number, one bit per kind: eyes is 1 and stand is 2, so a set
 * holding both is 3.
 */
#pragma once

#include "engine/ReminderKind.h"

// A set of reminder kinds.
class KindSet {
public:
    bool contains(ReminderKind kind) const { return m_bits & bit(kind); }
    void insert(ReminderKind kind) { m_bits |= bit(kind); }
    void remove(ReminderKind kind) { m_bits &= ~bit(kind); }
    void clear() { m_bits = 0; }
    bool empty() const { return m_bits == 0; }

    bool operator==(const KindSet&) const = default;

private:
    static constexpr unsigned bit(ReminderKind kind) { return 1u << kindIndex(kind); }
    unsigned m_bits = 0;
};
