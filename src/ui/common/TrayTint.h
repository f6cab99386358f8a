#pragma once

#include <QColor>
#include <QString>

// The tray symbol's tint. The panel behind a tray icon is seldom known for sure, so both tints
// keep a contrast of at least 3:1 with black and with white alike: for a dark panel the lightest
// such grey, for a light one the darkest.
QColor trayTint(bool darkPanel);

// Whether the panel is dark: GNOME Shell's top bar is in either style; elsewhere panels follow
// the desktop's colour scheme. currentDesktop as XDG_CURRENT_DESKTOP gives it.
bool panelIsDark(const QString& currentDesktop, bool systemDark);

// The contrast ratio of two opaque colours, from 1 (none) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second);
