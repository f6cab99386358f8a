#pragma once

#include <QImage>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QtQml/qqmlregistration.h>

// A soft black shadow of what a grab of some items shows. It is made on the CPU only when those
// items change, not on every frame, and looks the same under every renderer. It is shown one
// pixel to one pixel, so a redraw over it is a plain copy.
class SoftShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SoftShadow(QQuickItem* parent = nullptr);

    // The grab of the items that cast the shadow, as they are drawn now.
    Q_INVOKABLE void capture(QQuickItemGrabResult* grab);
    // Where the window is drawn offscreen and never shown, which a grab refuses: the items that
    // cast the shadow drawn alone, at once. Does nothing for a window that goes on screen.
    Q_INVOKABLE void captureOffscreen(QQuickItem* source);

    // Whether a shadow has been made yet.
    bool hasShadow() const { return !m_shadow.isNull(); }

    // Marks a window that is only ever drawn offscreen.
    static void markDrawnOffscreen(QQuickWindow& window);

    // The shadow of a picture: its coverage, blurred by about that many pixels, in black.
    static QImage shadowOf(const QImage& picture, qreal blur, qreal strength, int margin);

signals:
    // A capture has been made into the shadow, which is drawn on the next frame.
    void shadowMade();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    void castBy(const QImage& picture);

    QImage m_shadow;
    bool m_shadowChanged = false;
};
