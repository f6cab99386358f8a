#pragma once

#include <QString>

// The rest hot key as this platform writes it (the same key is Command-L on macOS), and the
// texts that name it.
QString hotKeyName();
QString hotKeyHint(bool chinese);
QString hotKeyExplanation(bool chinese);
