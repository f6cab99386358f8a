#pragma once

#include <QQuickImageProvider>

class QQmlEngine;

// Serves "image://symbol/<name>?color=<colour>[&second=<colour>]" (grammar in SymbolRequest):
// the symbol drawn at the requested size (which already holds the device pixel ratio) and
// tinted. QML has no tint of its own that works on every scene graph back end we run on.
class SymbolImageProvider : public QQuickImageProvider {
public:
    static inline const QString providerId = QStringLiteral("symbol");

    SymbolImageProvider();

    // Registers a provider under providerId; the engine owns it.
    static void install(QQmlEngine& engine);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
