#pragma once

#include "engine/SettingsStore.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

// A choice is stored by its name (its rawValue), and its default as no entry at all, so that
// a user who never chose follows a later default.

// The value among these whose name is the text; none for a text that names none.
template <typename Value, std::size_t count>
std::optional<Value> valueNamed(const QString& name, const std::array<Value, count>& values)
{
    for (Value value : values) {
        if (rawValue(value) == name)
            return value;
    }
    return std::nullopt;
}

// The stored choice among these; the default for a missing entry or a name none of them has.
template <typename Value, std::size_t count>
Value storedChoice(const SettingsStore& store, const QString& key,
                   const std::array<Value, count>& values, Value fallback)
{
    return valueNamed(store.value(key).toString(), values).value_or(fallback);
}

template <typename Value>
void storeChoice(SettingsStore& store, const QString& key, Value value, Value fallback)
{
    if (value == fallback)
        store.remove(key);
    else
        store.setValue(key, rawValue(value));
}
