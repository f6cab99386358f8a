#pragma once

#include "engine/KeyChord.h"

#include <QString>

#include <optional>

// The rest shortcut's chord as text: Qt's portable key text in the settings file, the
// platform's words on screen, and the key presses that record it.
namespace KeyChordText {

// One chord in portable key text ("Meta+Alt+L"); none for anything else, several chords in a
// row included.
std::optional<KeyChord> fromPortableText(const QString& text);
// The chord a stored setting means: unset or unusable gives the default, empty gives none.
std::optional<KeyChord> fromSetting(const std::optional<QString>& stored);
// The chord a key press records; none while only modifiers are down.
std::optional<KeyChord> fromPress(int key, Qt::KeyboardModifiers modifiers);

QString portableText(const KeyChord& chord);
// As this platform's desktops write it ("Super+Alt+L" on Linux).
QString displayText(const KeyChord& chord);

} // namespace KeyChordText
