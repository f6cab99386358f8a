#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The tray symbol's tint. The panel behind a tray icon is seldom known for sure, so both tints
// keep a contrast of at least 3:1 with black and with white alike: for a dark panel the lightest
// such grey, for a light one the darkest.
QColor trayTint(bool darkPanel);

// What the tray tells of the panel it sits on; either may be unknown.
struct TrayPanel {
    std::optional<QColor> foreground; // the colour the tray asks its icons to draw with
    std::optional<QColor> background; // the panel's own colour
    bool operator==(const TrayPanel&) const = default;
};

// Whether the panel is dark. The tray's word goes first: the colour it asks icons to draw with
// (light on a dark panel), then the panel's colour. Without either, GNOME Shell's top bar is dark
// in either style and other panels follow the desktop's colour scheme. currentDesktop as
// XDG_CURRENT_DESKTOP gives it.
bool panelIsDark(const TrayPanel& panel, const QString& currentDesktop, bool systemDark);

// The contrast ratio of two opaque colours, from 1 (none) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second);
