#pragma once

#include "ui/overlay/OverlayPanel.h"

#include <QImage>
#include <QObject>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <vector>

class LayerOverlayPanels;
class LayerShellSession;
class OffscreenRestView;
class QuickOverlayPanels;
class ShmBuffer;
struct wl_callback;
struct wl_surface;
struct zwlr_layer_surface_v1;

// The rest on one output as a layer surface above every window, full screen ones too. The rest
// view is drawn offscreen by Qt Quick's software renderer, only where it changed; only that is
// copied into a shared buffer and given to the compositor as damage.
// Keys and clicks come from the session's keyboard and pointer.
class LayerOverlay final : public QObject, public OverlayPanel {
    Q_OBJECT

public:
    // The view goes back to its owner when the panel goes.
    LayerOverlay(LayerShellSession& session, LayerOverlayPanels& owner, QuickOverlayPanels& views,
                 const OverlayScreen& screen, std::unique_ptr<OffscreenRestView> view);
    ~LayerOverlay() override;

    int screenNumber() const override { return m_number; }
    QRect geometry() const override { return m_geometry; }
    void setGeometry(const QRect& geometry) override { m_geometry = geometry; }
    bool isVisible() const override;
    void prepare() override;
    bool isReady() const override;
    void present() override;
    void hide() override;
    void activate() override;

    // Called from the layer surface's listener.
    void configure(uint32_t serial, uint32_t width, uint32_t height);
    void closed();
    void frameDone();

signals:
    // A frame went to the compositor.
    void frameCommitted(const QImage& frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleFrame();
    void drawFrame();
    ShmBuffer* freeBuffer(const QSize& size);
    void destroySurface();

    LayerShellSession& m_session;
    LayerOverlayPanels& m_owner;
    QuickOverlayPanels& m_views;
    int m_number;
    QRect m_geometry;
    std::unique_ptr<OffscreenRestView> m_view;
    std::vector<std::unique_ptr<ShmBuffer>> m_buffers;
    wl_surface* m_surface = nullptr;
    zwlr_layer_surface_v1* m_layer = nullptr;
    wl_callback* m_frameCallback = nullptr;
    // What changed in the view since the last frame the compositor got.
    QRegion m_unsent;
    int m_scale = 1;
    bool m_configured = false;
    bool m_keyboard = false;
    bool m_frameWanted = false;
    bool m_frameScheduled = false;
};
