#pragma once

#include <QByteArrayView>

// A look at a property list (XML or binary) before libplist reads it. libplist recurses once per
// level of nesting, copies a binary list's shared objects again for every reference, and aborts
// on a dictionary key that holds a NUL character; so only lists that are shallow, of a bounded
// size once expanded, free of reference cycles and free of NUL in every string pass.
class PropertyListScreen {
public:
    // Containers inside containers; the names table needs three.
    static constexpr int deepestNesting = 16;
    // Objects once every reference is expanded, as libplist builds them.
    static constexpr qint64 mostObjects = 1'000'000;

    static bool accepts(QByteArrayView list);

private:
    static bool acceptsBinary(QByteArrayView list);
    static bool acceptsXml(QByteArrayView list);
};
