#pragma once

#include <QImage>
#include <QSGImageNode>

class QQuickItem;

// The scene graph node of an item that shows a picture it made on the CPU: made with the first
// picture, its texture made again only when the picture changed, gone when there is none.
class PictureNode {
public:
    // The node to return from updatePaintNode; `changed` says the picture is new, and is reset.
    // Null when the picture is.
    static QSGImageNode* update(QQuickItem& item, QSGNode* node, const QImage& picture,
                                bool& changed);
};
