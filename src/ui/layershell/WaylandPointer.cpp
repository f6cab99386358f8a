/*
 * Turns the seat's pointer events into Qt mouse events for the view whose surface is under the
 * pointer, and sets the cursor shown there. enter() picks the view, motion() and button() update
 * the position and the buttons held, and send() builds the event from both, or drops it without a
 * view. leave() and forget() clear that state. Scrolling is ignored.
 */
#include "ui/layershell/WaylandPointer.h"

#include "ui/layershell/LayerShellSession.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickWindow>

#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <wayland-cursor.h>

namespace {

constexpr int cursorSize = 24;

// Wayland's fixed-point numbers have 8 bits of fraction: 384 is 1.5.
QPointF pointOf(wl_fixed_t x, wl_fixed_t y)
{
    return {wl_fixed_to_double(x), wl_fixed_to_double(y)};
}

// NoButton stands for the buttons that button() leaves out.
Qt::MouseButton qtButton(uint32_t button)
{
    switch (button) {
    case BTN_LEFT:
        return Qt::LeftButton;
    case BTN_RIGHT:
        return Qt::RightButton;
    case BTN_MIDDLE:
        return Qt::MiddleButton;
    default:
        return Qt::NoButton;
    }
}

// The scroll and frame handlers do nothing but must be there: libwayland aborts when an event
// arrives for a null handler.
const wl_pointer_listener pointerListener = {
    .enter =
        [](void* data, wl_pointer* /*pointer*/, uint32_t serial, wl_surface* surface, wl_fixed_t x,
           wl_fixed_t y) {
            static_cast<WaylandPointer*>(data)->enter(serial, surface, pointOf(x, y));
        },
    .leave = [](void* data, wl_pointer* /*pointer*/, uint32_t /*serial*/,
                wl_surface* surface) { static_cast<WaylandPointer*>(data)->leave(surface); },
    .motion = [](void* data, wl_pointer* /*pointer*/, uint32_t /*time*/, wl_fixed_t x,
                 wl_fixed_t y) { static_cast<WaylandPointer*>(data)->motion(pointOf(x, y)); },
    .button =
        [](void* data, wl_pointer* /*pointer*/, uint32_t /*serial*/, uint32_t /*time*/,
           uint32_t button, uint32_t state) {
            static_cast<WaylandPointer*>(data)->button(button,
                                                       state == WL_POINTER_BUTTON_STATE_PRESSED);
        },
    .axis = [](void* /*data*/, wl_pointer* /*pointer*/, uint32_t /*time*/, uint32_t /*axis*/,
               wl_fixed_t /*value*/) {},
    .frame = [](void* /*data*/, wl_pointer* /*pointer*/) {},
    .axis_source = [](void* /*data*/, wl_pointer* /*pointer*/, uint32_t /*source*/) {},
    .axis_stop = [](void* /*data*/, wl_pointer* /*pointer*/, uint32_t /*time*/,
                    uint32_t /*axis*/) {},
    .axis_discrete = [](void* /*data*/, wl_pointer* /*pointer*/, uint32_t /*axis*/,
                        int32_t /*discrete*/) {},
    .axis_value120 = [](void* /*data*/, wl_pointer* /*pointer*/, uint32_t /*axis*/,
                        int32_t /*value120*/) {},
};

} // namespace

WaylandPointer::WaylandPointer(LayerShellSession& session, wl_seat* seat, uint32_t seatVersion)
    : m_session(session)
    , m_pointer(wl_seat_get_pointer(seat))
    , m_seatVersion(seatVersion)
{
    wl_pointer_add_listener(m_pointer, &pointerListener, this);
    // A null name loads the default theme. Without a theme there is no cursor surface either, and
    // enter() leaves the cursor alone.
    m_theme = wl_cursor_theme_load(nullptr, cursorSize, session.shm());
    if (m_theme)
        m_cursor = wl_compositor_create_surface(session.compositor());
}

WaylandPointer::~WaylandPointer()
{
    // The surface goes before the theme, which owns the buffer attached to it.
    if (m_cursor)
        wl_surface_destroy(m_cursor);
    if (m_theme)
        wl_cursor_theme_destroy(m_theme);
    if (m_seatVersion >= WL_POINTER_RELEASE_SINCE_VERSION)
        wl_pointer_release(m_pointer);
    else
        wl_pointer_destroy(m_pointer);
}

void WaylandPointer::enter(uint32_t serial, wl_surface* surface, QPointF position)
{
    m_surface = surface;
    m_view = m_session.viewOf(surface);
    m_position = position;
    // Buttons pressed before the pointer came in were not reported here, so the count starts
    // empty.
    m_buttons = {};
    if (!m_view)
        return;
    // Over the rest the pointer is the theme's arrow, whatever it was over the program below.
    wl_cursor* arrow = m_theme ? wl_cursor_theme_get_cursor(m_theme, "left_ptr") : nullptr;
    if (arrow && arrow->image_count > 0) {
        wl_cursor_image* image = arrow->images[0];
        // The serial must be that of this enter event, or the compositor ignores the request. The
        // hotspot is the pixel of the image that points.
        wl_pointer_set_cursor(m_pointer, serial, m_cursor, int32_t(image->hotspot_x),
                              int32_t(image->hotspot_y));
        // The buffer belongs to the theme and must not be destroyed here. Attach and damage take
        // effect with the commit.
        wl_surface_attach(m_cursor, wl_cursor_image_get_buffer(image), 0, 0);
        wl_surface_damage(m_cursor, 0, 0, int32_t(image->width), int32_t(image->height));
        wl_surface_commit(m_cursor);
    }
    // The pointer may rest where it came in, so the view gets its position now and not at the
    // first motion.
    send(QEvent::MouseMove, Qt::NoButton);
}

void WaylandPointer::leave(wl_surface* surface)
{
    if (surface != m_surface)
        return;
    // The Leave event lets the view end its hover states, and has to be sent before forget()
    // clears the view.
    if (m_view) {
        QEvent left(QEvent::Leave);
        QCoreApplication::sendEvent(m_view, &left);
    }
    forget(surface);
}

void WaylandPointer::forget(wl_surface* surface)
{
    if (surface != m_surface)
        return;
    m_surface = nullptr;
    m_view = nullptr;
    m_buttons = {};
}

void WaylandPointer::motion(QPointF position)
{
    // Kept because button events bring no position of their own.
    m_position = position;
    send(QEvent::MouseMove, Qt::NoButton);
}

void WaylandPointer::button(uint32_t button, bool pressed)
{
    const Qt::MouseButton which = qtButton(button);
    if (which == Qt::NoButton)
        return;
    // Set before sending, as Qt expects the state after the event: a left press has Left among the
    // buttons held, its release no longer does.
    m_buttons.setFlag(which, pressed);
    send(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, which);
}

void WaylandPointer::send(QEvent::Type type, Qt::MouseButton button)
{
    if (!m_view)
        return;
    // Wayland doesn't tell a client where its surface is on the screen, so the position in the
    // surface also serves as the global one.
    QMouseEvent event(type, m_position, m_position, button, m_buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view, &event);
}
