#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the panel opens: beside the tray icon, above it when the icon sits in the lower half of
// its screen and below it otherwise, centred on it, and kept inside the screen's free area.
QPoint panelPosition(const QRect& icon, const QSize& panel, const QRect& available);
