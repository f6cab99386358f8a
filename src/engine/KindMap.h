/*
 * Keeps one optional per reminder kind in an array that kindIndex addresses, so a kind leads
 * straight to its slot and zero stays distinct from none.
 */
#pragma once

#include "engine/ReminderKind.h"

#include <array>
#include <optional>

// A per-kind value where a missing entry means "none", distinct from zero.
template <typename T>
class KindMap {
public:
    bool has(ReminderKind kind) const { return m_values[kindIndex(kind)].has_value(); }
    const std::optional<T>& get(ReminderKind kind) const { return m_values[kindIndex(kind)]; }
    T valueOr(ReminderKind kind, T fallback) const
    {
        return m_values[kindIndex(kind)].value_or(fallback);
    }
    void set(ReminderKind kind, T value) { m_values[kindIndex(kind)] = std::move(value); }
    // Passing nullopt empties the slot, so a result of get() can be handed on untested.
    void assign(ReminderKind kind, std::optional<T> value)
    {
        m_values[kindIndex(kind)] = std::move(value);
    }
    void remove(ReminderKind kind) { m_values[kindIndex(kind)].reset(); }
    void clear() { m_values = {}; }
    // Names both slots outright, so it has to change together with the array's size.
    bool empty() const { return !m_values[0] && !m_values[1]; }

    bool operator==(const KindMap&) const = default;

private:
    std::array<std::optional<T>, 2> m_values{};
};
