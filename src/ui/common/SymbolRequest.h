#pragma once

#include <QColor>
#include <QString>

#include <optional>

// What an "image://symbol/..." address asks for. The part after the provider's name reads
//   <name>[?color=<colour>][&second=<colour>]
// where <name> is a symbol name ("eye", "checkmark.circle.fill") and a colour is "#rrggbb" or
// "#aarrggbb" (the "#" may be written as "%23" or left out). Without a colour the symbol is
// black; "second" paints the glyph of a two-colour mark. Other keys are ignored.
struct SymbolRequest {
    QString name;
    QColor color = Qt::black;
    std::optional<QColor> second;

    // None when the name is not a well-formed symbol name or a colour cannot be read.
    static std::optional<SymbolRequest> parse(const QString& id);
};
