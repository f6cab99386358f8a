#pragma once

#include "engine/RestShortcutState.h"

#include <QString>

// The texts that name the rest shortcut. chord is the chord in use as the platform writes it
// ("Super+Alt+L"), empty when the user chose none.
QString hotKeyHint(const QString& chord, RestShortcutState state, bool chinese);
QString hotKeyExplanation(const QString& chord, RestShortcutState state, bool chinese);
// What the settings row says under the chord; empty while it simply works.
QString hotKeyNote(RestShortcutState state, bool chinese);
