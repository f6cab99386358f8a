/*
 * Splits an image id at its first question mark, checks the percent-decoded name, then reads the
 * colours from the query. One unreadable colour refuses the whole request instead of falling back
 * to black.
 */
#include "SymbolRequest.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

bool isSymbolName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+(\\.[a-z0-9]+)*$"));
    return pattern.match(name).hasMatch();
}

// Putting the "#" in front leaves only hex notation: "red" becomes "#red" and is refused, as is an
// empty value.
std::optional<QColor> parseColor(QString text)
{
    if (!text.startsWith(u'#'))
        text.prepend(u'#');
    const QColor color = QColor::fromString(text);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

} // namespace

std::optional<SymbolRequest> SymbolRequest::parse(const QString& id)
{
    const qsizetype queryStart = id.indexOf(u'?');
    SymbolRequest request;
    // Without a query queryStart is -1, for which left() gives the whole id.
    request.name = QUrl::fromPercentEncoding(id.left(queryStart).toUtf8());
    if (!isSymbolName(request.name))
        return std::nullopt;
    if (queryStart < 0)
        return request;

    const QUrlQuery query(id.mid(queryStart + 1));
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        const bool isColor = key == QStringLiteral("color");
        if (!isColor && key != QStringLiteral("second"))
            continue;
        const std::optional<QColor> color = parseColor(value);
        if (!color)
            return std::nullopt;
        if (isColor)
            request.color = *color;
        else
            request.second = color;
    }
    return request;
}
