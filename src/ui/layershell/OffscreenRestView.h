#pragma once

#include <QImage>
#include <QSize>

#include <memory>

class QQuickItem;
class QQuickRenderControl;
class QQuickWindow;

// A rest view with no window on screen: its item in a Qt Quick window that draws offscreen, in
// software, into an image. Kept from one rest to the next like the rest windows.
class OffscreenRestView {
public:
    // Takes the item.
    explicit OffscreenRestView(QQuickItem* item);
    ~OffscreenRestView();
    OffscreenRestView(const OffscreenRestView&) = delete;
    OffscreenRestView& operator=(const OffscreenRestView&) = delete;

    QQuickRenderControl& renderControl() const { return *m_renderControl; }
    QQuickWindow& window() const { return *m_window; }
    QQuickItem& item() const { return *m_item; }

    // In logical pixels.
    void resize(const QSize& size);
    // Device pixels per logical pixel of the frames drawn from now on.
    void setScale(int scale);
    // The view as it is now, drawn whole at its scale; XRGB.
    QImage grab() const;

private:
    std::unique_ptr<QQuickRenderControl> m_renderControl;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_item;
    // Only the pixel ratio of this target counts: grab() draws into an image of its own.
    QImage m_scaleTarget{1, 1, QImage::Format_RGB32};
    int m_scale = 1;
};
