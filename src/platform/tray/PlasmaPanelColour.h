#pragma once

#include <QColor>

#include <optional>

// The colour of Plasma's panels: the Plasma style's own window colour, or, for a style that
// follows the colour scheme (Breeze does), the scheme's. Unknown where neither file says it.
std::optional<QColor> plasmaPanelColour();
