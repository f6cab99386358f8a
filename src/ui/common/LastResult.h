#pragma once

#include <optional>

// The last value made and what it was made from. The rest windows of every screen ask in turn for
// the same picture: the first makes it, the others are handed the one kept.
template <typename Source, typename Value>
class LastResult {
public:
    template <typename Make>
    const Value& of(const Source& source, const Make& make)
    {
        if (!m_source || !(*m_source == source)) {
            m_value = make();
            m_source = source;
        }
        return m_value;
    }

private:
    std::optional<Source> m_source;
    Value m_value{};
};
