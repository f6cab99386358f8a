#pragma once

#include <QString>

class SettingsStore;

// Where the desktop has no tray the panel opens by itself, and the first time it says how to get
// one on this desktop (XDG_CURRENT_DESKTOP, such as "ubuntu:GNOME").
QString noTrayNote(bool chinese, const QString& currentDesktop);

// Whether no start without a tray came before; from now on the store says one did.
bool firstStartWithoutTray(SettingsStore& store);
