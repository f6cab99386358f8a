/*
 * Judges whether a panel is dark and gives the icon a grey for it, comparing colours by their
 * contrast with black and white.
 */
#include "ui/common/TrayTint.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel)
{
    // Undoes the sRGB encoding, as the weights in `luminance` hold for linear light.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Whether black stands out on it less than white does.
bool isDark(const QColor& colour)
{
    return contrastRatio(colour, Qt::white) > contrastRatio(colour, Qt::black);
}

} // namespace

QColor trayTint(bool darkPanel)
{
    return darkPanel ? QColor(0x88, 0x88, 0x88) : QColor(0x60, 0x60, 0x60);
}

bool panelIsDark(const TrayPanel& panel, const QString& currentDesktop, bool systemDark)
{
    // Light text means a dark panel, hence the negation; the background counts only when no
    // foreground is known.
    if (panel.foreground)
        return !isDark(*panel.foreground);
    if (panel.background)
        return isDark(*panel.background);
    // Entries are compared whole, so "ubuntu:GNOME" matches.
    return systemDark || currentDesktop.split(u':').contains(QLatin1String("GNOME"));
}

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    // Larger over smaller, so the order of arguments is free: black and white give 1.05 / 0.05 =
    // 21, equal colours 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
