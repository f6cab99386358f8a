#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

#include <memory>

class DamageProbe;
class QQuickItem;
class QQuickRenderControl;
class QQuickWindow;

// A rest view with no window on screen: its item in a Qt Quick window that draws offscreen, in
// software, into an image of its own, only what changed. Kept from one rest to the next like the
// rest windows.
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
    // Brings the frame up to date and returns where it changed since the last call, in its
    // pixels; all of it the first time and after a change of size or scale.
    QRegion render();
    // The view as last drawn, at its scale; XRGB.
    const QImage& frame() const { return m_frame; }

private:
    void makeFrame();

    std::unique_ptr<QQuickRenderControl> m_renderControl;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_item;
    // Above the item; the window's content item owns it.
    DamageProbe* m_probe;
    QImage m_frame;
    int m_scale = 1;
};
