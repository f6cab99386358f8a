#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// Our monochrome symbols, one SVG per symbol name under ":/icons/", drawn in black and tinted
// here. A two-colour mark has two parts, "disc" (the circle) and "glyph" (its check or arrow):
// given a glyph colour, the disc takes the tint and the glyph that colour.
class SymbolImage {
public:
    static QString resourcePath(const QString& name);
    static bool exists(const QString& name);

    // A square image of the given side in pixels; null when the symbol does not exist.
    static QImage render(const QString& name, int side, const QColor& tint,
                         const std::optional<QColor>& glyphColor = std::nullopt);
};
