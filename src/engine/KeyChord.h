#pragma once

#include <Qt>

// One key pressed with modifiers, as the user chooses it for starting a rest.
struct KeyChord {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key = Qt::Key_unknown;

    // Super+Alt+L: desktops and programs leave Super+Alt+letter free far more often than the
    // Ctrl+letter keys that terminals, browsers and file managers use.
    static constexpr KeyChord restDefault()
    {
        return {Qt::MetaModifier | Qt::AltModifier, Qt::Key_L};
    }

    // Ctrl, Alt or Super is held: without one, the chord would be a key other programs type.
    constexpr bool hasCommandModifier() const
    {
        return bool(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }

    bool operator==(const KeyChord&) const = default;
};
