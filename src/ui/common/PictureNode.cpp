/*
 * Keeps one image node in step with a picture by creating, refilling or deleting it.
 */
#include "ui/common/PictureNode.h"

#include <QQuickItem>
#include <QQuickWindow>

QSGImageNode* PictureNode::update(QQuickItem& item, QSGNode* node, const QImage& picture,
                                  bool& changed)
{
    if (picture.isNull()) {
        delete node;
        return nullptr;
    }
    auto* image = static_cast<QSGImageNode*>(node);
    if (!image) {
        image = item.window()->createImageNode();
        // The node then deletes the texture it replaces, and its last one with itself.
        image->setOwnsTexture(true);
        // A fresh node has no texture, so one is made whatever the caller's flag said.
        changed = true;
    }
    if (changed) {
        image->setTexture(item.window()->createTextureFromImage(picture));
        changed = false;
    }
    return image;
}
