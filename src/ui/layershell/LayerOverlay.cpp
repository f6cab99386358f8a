#include "ui/layershell/LayerOverlay.h"

#include "ui/layershell/LayerOverlayPanels.h"
#include "ui/layershell/LayerShellSession.h"
#include "ui/layershell/OffscreenRestView.h"
#include "ui/layershell/ShmBuffer.h"
#include "ui/overlay/QuickOverlayPanels.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QTimer>

#include <cstring>
#include <utility>
#include <wayland-client.h>

namespace {

// Two buffers: one the compositor shows, one to draw the next frame in.
constexpr size_t bufferCount = 2;

const zwlr_layer_surface_v1_listener layerListener = {
    .configure =
        [](void* data, zwlr_layer_surface_v1* /*surface*/, uint32_t serial, uint32_t width,
           uint32_t height) { static_cast<LayerOverlay*>(data)->configure(serial, width, height); },
    .closed =
        [](void* data, zwlr_layer_surface_v1* /*surface*/) {
            static_cast<LayerOverlay*>(data)->closed();
        },
};

// The pixels of one image's rectangle into another of the same size and format.
void copyPixels(const QImage& from, QImage& to, const QRect& rect)
{
    const auto bytes = size_t(rect.width()) * 4;
    const auto offset = qsizetype(rect.x()) * 4;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memcpy(to.scanLine(y) + offset, from.constScanLine(y) + offset, bytes);
}

const wl_callback_listener frameListener = {
    .done = [](void* data, wl_callback* /*callback*/,
               uint32_t /*time*/) { static_cast<LayerOverlay*>(data)->frameDone(); },
};

} // namespace

LayerOverlay::LayerOverlay(LayerShellSession& session, LayerOverlayPanels& owner,
                           QuickOverlayPanels& views, const OverlayScreen& screen,
                           std::unique_ptr<OffscreenRestView> view)
    : m_session(session)
    , m_owner(owner)
    , m_views(views)
    , m_number(screen.number)
    , m_geometry(screen.geometry)
    , m_view(std::move(view))
{
    m_view->resize(screen.geometry.size());
    m_view->window().installEventFilter(this);
    connect(&m_view->renderControl(), &QQuickRenderControl::sceneChanged, this,
            &LayerOverlay::scheduleFrame);
    connect(&m_view->renderControl(), &QQuickRenderControl::renderRequested, this,
            &LayerOverlay::scheduleFrame);
}

// The view is kept, not deleted: the panel can go while the view handles a key.
LayerOverlay::~LayerOverlay()
{
    hide();
    m_view->window().removeEventFilter(this);
    disconnect(&m_view->renderControl(), nullptr, this, nullptr);
    m_owner.giveBack(std::move(m_view));
}

bool LayerOverlay::isVisible() const
{
    return m_layer != nullptr;
}

// The view draws offscreen from now on, so that its background loads before it shows.
void LayerOverlay::prepare()
{
    m_views.setLive(&m_view->item(), true);
}

bool LayerOverlay::isReady() const
{
    return m_view->item().property("backgroundReady").toBool();
}

void LayerOverlay::present()
{
    if (m_layer || m_session.lost())
        return;
    const LayerShellSession::Output* output = m_session.output(uint32_t(m_number));
    if (!output)
        return;
    m_surface = wl_compositor_create_surface(m_session.compositor());
    // A compositor too old to take a buffer's scale shows it at one pixel per logical pixel.
    m_scale = wl_surface_get_version(m_surface) >= WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION
                  ? output->scale
                  : 1;
    m_view->setScale(m_scale);
    if (m_scale != 1)
        wl_surface_set_buffer_scale(m_surface, m_scale);
    m_layer =
        zwlr_layer_shell_v1_get_layer_surface(m_session.layerShell(), m_surface, output->output,
                                              ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "kovani-rest");
    zwlr_layer_surface_v1_add_listener(m_layer, &layerListener, this);
    zwlr_layer_surface_v1_set_anchor(
        m_layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                     ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(m_layer, 0, 0);
    // Panels and bars that keep room for themselves are covered too.
    zwlr_layer_surface_v1_set_exclusive_zone(m_layer, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        m_layer, m_keyboard ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                            : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    m_session.addView(m_surface, &m_view->window());
    m_views.setLive(&m_view->item(), true);
    // The first commit carries no buffer: the compositor answers with the size to fill.
    wl_surface_commit(m_surface);
    m_session.flush();
}

void LayerOverlay::hide()
{
    m_views.setLive(&m_view->item(), false);
    destroySurface();
}

void LayerOverlay::destroySurface()
{
    if (m_frameCallback)
        wl_callback_destroy(m_frameCallback);
    m_frameCallback = nullptr;
    if (m_layer)
        zwlr_layer_surface_v1_destroy(m_layer);
    m_layer = nullptr;
    if (m_surface) {
        m_session.removeView(m_surface);
        wl_surface_destroy(m_surface);
        m_session.flush();
    }
    m_surface = nullptr;
    m_configured = false;
    m_keyboard = false;
    // Buffers the compositor may still read are dropped with the surface; a new one gets the
    // whole frame.
    m_buffers.clear();
    m_unsent = QRegion();
}

// Only one surface takes the keyboard, so the keys go to the same place on every rest.
void LayerOverlay::activate()
{
    if (m_keyboard)
        return;
    m_keyboard = true;
    if (!m_layer)
        return;
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        m_layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    wl_surface_commit(m_surface);
}

// Qt Quick gives the focus only to items of the window the application counts as focused, or
// of any window while none is: a view drawn offscreen has it only while Kovani's other windows
// have no focus. Keys that find no focused item go to the rest view itself.
bool LayerOverlay::eventFilter(QObject* watched, QEvent* event)
{
    QQuickWindow& window = m_view->window();
    if (watched != &window)
        return QObject::eventFilter(watched, event);
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && !window.activeFocusItem()) {
        window.contentItem()->setFocus(true);
        m_view->item().forceActiveFocus();
    }
    if (key && !window.activeFocusItem()) {
        // The rest may end on this key, and this panel with it: nothing of it is used after.
        QCoreApplication::sendEvent(&m_view->item(), event);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void LayerOverlay::configure(uint32_t serial, uint32_t width, uint32_t height)
{
    zwlr_layer_surface_v1_ack_configure(m_layer, serial);
    const QSize size{int(width), int(height)};
    if (!size.isEmpty())
        m_view->resize(size);
    // The surface's first buffer, or one of a new size, is news to the compositor in full.
    m_unsent += QRect(QPoint(0, 0), m_view->window().size() * m_scale);
    m_configured = true;
    m_frameWanted = true;
    drawFrame();
}

void LayerOverlay::closed()
{
    // The output went; the rest windows are made anew for the outputs that remain.
    destroySurface();
}

void LayerOverlay::frameDone()
{
    wl_callback_destroy(m_frameCallback);
    m_frameCallback = nullptr;
    if (m_frameWanted)
        drawFrame();
}

// Changes within one turn of the event loop make one frame.
void LayerOverlay::scheduleFrame()
{
    m_frameWanted = true;
    if (m_frameScheduled)
        return;
    m_frameScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_frameScheduled = false;
        drawFrame();
    });
}

void LayerOverlay::drawFrame()
{
    // The compositor asks for the next frame once it has shown the last one.
    if (!m_configured || m_frameCallback || !m_frameWanted)
        return;
    m_frameWanted = false;
    m_unsent += m_view->render();
    const QImage& frame = m_view->frame();
    if (frame.isNull() || frame.size() != m_view->window().size() * m_scale || m_unsent.isEmpty())
        return;
    ShmBuffer* buffer = freeBuffer(frame.size());
    if (!buffer) {
        m_frameWanted = true;
        return;
    }
    // The buffer gets what changed since it was last filled; the compositor what changed since
    // the last frame it got.
    for (const auto& other : m_buffers)
        other->outdate(m_unsent);
    for (const QRect& rect : buffer->takeOutdated())
        copyPixels(frame, buffer->image(), rect);
    buffer->setBusy();
    wl_surface_attach(m_surface, buffer->buffer(), 0, 0);
    const bool inBufferPixels =
        wl_surface_get_version(m_surface) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
    for (const QRect& rect : std::exchange(m_unsent, QRegion())) {
        if (inBufferPixels)
            wl_surface_damage_buffer(m_surface, rect.x(), rect.y(), rect.width(), rect.height());
        else
            wl_surface_damage(m_surface, rect.x() / m_scale, rect.y() / m_scale,
                              rect.width() / m_scale + 2, rect.height() / m_scale + 2);
    }
    m_frameCallback = wl_surface_frame(m_surface);
    wl_callback_add_listener(m_frameCallback, &frameListener, this);
    wl_surface_commit(m_surface);
    emit frameCommitted(frame);
}

ShmBuffer* LayerOverlay::freeBuffer(const QSize& size)
{
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        if ((*it)->size() != size && !(*it)->busy())
            it = m_buffers.erase(it);
        else
            ++it;
    }
    for (const auto& buffer : m_buffers) {
        if (!buffer->busy() && buffer->size() == size)
            return buffer.get();
    }
    if (m_buffers.size() >= bufferCount)
        return nullptr;
    auto buffer = ShmBuffer::make(m_session.shm(), size);
    if (!buffer)
        return nullptr;
    m_buffers.push_back(std::move(buffer));
    return m_buffers.back().get();
}
