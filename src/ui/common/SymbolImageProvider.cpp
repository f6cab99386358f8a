#include "SymbolImageProvider.h"

#include "SymbolImage.h"
#include "SymbolRequest.h"

#include <QQmlEngine>

#include <algorithm>

namespace {

// The symbols are drawn on a 24-pixel grid; that is their size when none is asked for.
constexpr int naturalSide = 24;

// Symbols are square: a size given in one dimension only sets both.
int sideFor(const QSize& requested)
{
    if (requested.width() > 0 && requested.height() > 0)
        return std::min(requested.width(), requested.height());
    const int given = std::max(requested.width(), requested.height());
    return given > 0 ? given : naturalSide;
}

} // namespace

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{}

void SymbolImageProvider::install(QQmlEngine& engine)
{
    engine.addImageProvider(providerId, new SymbolImageProvider);
}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const std::optional<SymbolRequest> request = SymbolRequest::parse(id);
    if (!request)
        return {};
    QImage image =
        SymbolImage::render(request->name, sideFor(requestedSize), request->color, request->second);
    if (size)
        *size = image.size();
    return image;
}
