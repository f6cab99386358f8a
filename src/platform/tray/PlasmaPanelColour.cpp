/*
 * Works out the panel colour afresh on each call: plasmarc names the Plasma style, and that
 * style's colors file, or else kdeglobals, supplies the window background as an RGB triple.
 * Nothing is cached, so a caller sees a changed file by calling again.
 */
#include "platform/tray/PlasmaPanelColour.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <array>

namespace {

std::optional<QColor> windowBackground(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QSettings file(path, QSettings::IniFormat);
    // "49,54,59" reads as a list.
    const QStringList channels =
        file.value(QStringLiteral("Colors:Window/BackgroundNormal")).toStringList();
    // A missing key gives an empty list and ends here; a fourth channel is ignored.
    if (channels.size() < 3)
        return std::nullopt;
    std::array<int, 3> values{};
    for (std::size_t at = 0; at < values.size(); ++at) {
        bool number = false;
        values[at] = channels[static_cast<qsizetype>(at)].toInt(&number);
        if (!number)
            return std::nullopt;
    }
    const QColor colour(values[0], values[1], values[2]);
    // A channel outside 0 to 255 makes the colour invalid: "49,54,300" gives nothing.
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

} // namespace

std::optional<QColor> plasmaPanelColour()
{
    const QString plasmarc =
        QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("plasmarc"));
    QString style = QStringLiteral("default");
    if (!plasmarc.isEmpty())
        style = QSettings(plasmarc, QSettings::IniFormat)
                    .value(QStringLiteral("Theme/name"), style)
                    .toString();
    const QString styleColours =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("plasma/desktoptheme/%1/colors").arg(style));
    // Having a colors file decides it: kdeglobals counts only for a style without one.
    if (!styleColours.isEmpty())
        return windowBackground(styleColours);
    return windowBackground(QStandardPaths::locate(QStandardPaths::GenericConfigLocation,
                                                   QStringLiteral("kdeglobals")));
}
