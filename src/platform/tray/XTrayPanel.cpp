/*
 * Finds the window that owns the tray selection and keeps one of two colours for it: the
 * foreground the tray publishes or, failing that, a background sampled from the screen under the
 * icon. All updates go through refresh(), reached from the constructor, setIconGeometry() and the
 * native event filter, and changed() follows only when a colour differs. Everything runs on Qt's
 * own X connection, with requests that wait for their reply; a missing reply counts as unknown.
 * Without that connection the object stays inert.
 */
#include "platform/tray/XTrayPanel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>

namespace {

// xcb hands out replies in malloc'ed memory that the caller must release with free(), not delete.
struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using XcbPointer = std::unique_ptr<T, FreeDeleter>;

// Qt's own connection, or null where Qt does not run on X. The offscreen platform answers the
// X11 interface with a null connection, so both checks are needed.
xcb_connection_t* qtConnection()
{
    if (!QCoreApplication::instance() || QGuiApplication::platformName() != u"xcb")
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The screen of DISPLAY (":1.2" is screen 2), where Qt's connection runs.
int displayScreen()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.lastIndexOf('.');
    // A dot before the last colon belongs to the host name: in "box.lan:0" the dot is at 3 and the
    // colon at 7, so the screen is 0. A missing dot (-1) ends here too. With DISPLAY unset both
    // are -1, and the empty text converts to 0.
    if (dot < display.lastIndexOf(':'))
        return 0;
    return display.mid(dot + 1).toInt();
}

xcb_atom_t internAtom(xcb_connection_t* connection, const QByteArray& name)
{
    // The 0 asks the server to create a name it does not know yet, so the atom already matches
    // when a tray starts later.
    XcbPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData()),
        nullptr));
    return reply ? reply->atom : XCB_NONE;
}

// The type points into the connection's setup data, which xcb owns: do not free it. A null type
// with depth 0 means the visual was not found.
struct VisualFacts {
    const xcb_visualtype_t* type = nullptr;
    std::uint8_t depth = 0;
};

VisualFacts findVisual(xcb_connection_t* connection, xcb_visualid_t id)
{
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
         xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id)
                    return {visuals.data, depths.data->depth};
    return {};
}

// Depth and storage size differ: 24-bit pixels commonly take 32 bits in an image. 0 when the
// server lists no format for the depth.
std::uint8_t bitsPerPixel(xcb_connection_t* connection, std::uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel;
    return 0;
}

// One channel of a true-colour pixel, scaled to 0…255.
int channel(std::uint32_t pixel, std::uint32_t mask)
{
    // An empty mask would make the shifts below 32 bits wide, which is undefined, and the divisor
    // 0.
    if (mask == 0)
        return 0;
    // Shifting both by the mask's trailing zeros brings the channel down to bit 0 and makes top
    // its largest value. For the 10-bit mask 0x3ff00000 top is 1023, and a value of 512 gives 512
    // * 255 / 1023 = 127.
    const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const std::uint32_t top = mask >> std::countr_zero(mask);
    return static_cast<int>(value * 255 / top);
}

} // namespace

XTrayPanel::XTrayPanel(QObject* parent)
    : QObject(parent)
    , m_connection(qtConnection())
{
    if (!m_connection)
        return;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // Stops at the last screen at the latest, so screens.data stays valid for a number that is too
    // high.
    for (int skip = displayScreen(); skip > 0 && screens.rem > 1; --skip)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_selection =
        internAtom(m_connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(displayScreen()));
    m_colours = internAtom(m_connection, "_NET_SYSTEM_TRAY_COLORS");
    m_visual = internAtom(m_connection, "_NET_SYSTEM_TRAY_VISUAL");
    m_manager = internAtom(m_connection, "MANAGER");
    // A new tray announces itself to the root window.
    watch(m_root, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    QCoreApplication::instance()->installNativeEventFilter(this);
    // Comes after the root window is watched, so a tray that starts in between still reaches the
    // filter. Nobody can be connected to changed() yet: whoever creates the panel has to read the
    // colours once itself.
    refresh();
}

XTrayPanel::~XTrayPanel()
{
    if (m_connection && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Adds to what the connection hears of the window: Qt listens to the same windows on it.
void XTrayPanel::watch(xcb_window_t window, std::uint32_t events) const
{
    XcbPointer<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    if (!attributes)
        return;
    // Setting the event mask replaces this client's whole selection on the window, so writing the
    // new bits alone would cut Qt off from its events.
    const std::uint32_t mask = attributes->your_event_mask | events;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

void XTrayPanel::setIconGeometry(const QRect& icon)
{
    m_icon = icon;
    refresh();
}

void XTrayPanel::refresh()
{
    if (!m_connection)
        return;
    XcbPointer<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr));
    const xcb_window_t tray = owner ? owner->owner : XCB_NONE;
    // Each time: a tray that restarts may come back under the same id, unwatched.
    if (tray != XCB_NONE)
        watch(tray, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    // The watch is in place before the properties are read, so a change made meanwhile still
    // arrives as an event.
    m_tray = tray;
    const std::optional<QColor> foreground = m_tray ? readForeground() : std::nullopt;
    // Pixels are read only when the tray names no foreground, so at most one of the two colours is
    // set. Without a tray both are cleared.
    const std::optional<QColor> background =
        m_tray && !foreground && drawsOpaque() ? readBackground() : std::nullopt;
    if (foreground == m_foreground && background == m_background)
        return;
    // Stored before the signal, so handlers read the new values, and one that calls
    // setIconGeometry() stops at the comparison above once the colours are steady.
    m_foreground = foreground;
    m_background = background;
    emit changed();
}

// The first of the four colours of _NET_SYSTEM_TRAY_COLORS, 16 bits a channel.
std::optional<QColor> XTrayPanel::readForeground() const
{
    XcbPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_tray, m_colours, XCB_ATOM_CARDINAL, 0, 12), nullptr));
    // The request counts in 32-bit units, so its 12 spans four colours of three channels; this
    // length is in bytes, so 12 is just the first colour. A property that is not set has format 0.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 12)
        return std::nullopt;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const auto sixteen = [](std::uint32_t value) {
        // Clamped because a bare cast would wrap: 0x10000 would turn into 0.
        return static_cast<quint16>(std::min<std::uint32_t>(value, 0xffff));
    };
    return QColor(
        QRgba64::fromRgba64(sixteen(values[0]), sixteen(values[1]), sixteen(values[2]), 0xffff));
}

// Icons in a tray that offers a visual with alpha are blended by a compositor, so the tray's
// own pixels need not be what shows; without one, they are the panel behind the icons.
bool XTrayPanel::drawsOpaque() const
{
    XcbPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_tray, m_visual, XCB_ATOM_VISUALID, 0, 1),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return true;
    const auto id = *static_cast<const xcb_visualid_t*>(xcb_get_property_value(reply.get()));
    // An id that no screen lists has depth 0 and so counts as opaque, like a 24-bit visual.
    return findVisual(m_connection, id).depth < 32;
}

// The colour most pixels under the icon have: the panel, which the icon's thin lines leave
// showing. The screen's own pixels, as the tray's window may draw nothing itself.
std::optional<QColor> XTrayPanel::readBackground() const
{
    XcbPointer<xcb_get_geometry_reply_t> screen(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_root), nullptr));
    if (!screen)
        return std::nullopt;
    // The server refuses an image that reaches beyond the root window. On a screen 1920 wide, an
    // icon 22 wide at x 1910 keeps 10 columns. Before any icon geometry is set the area is empty.
    const QRect area = m_icon & QRect(0, 0, screen->width, screen->height);
    XcbPointer<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr));
    if (area.isEmpty() || !attributes)
        return std::nullopt;
    const VisualFacts visual = findVisual(m_connection, attributes->visual);
    // The channel masks describe a pixel directly only in a true-colour visual, and the loop below
    // steps 4 bytes a pixel. At 32 bits a pixel the rows also carry no padding, so the image reads
    // as one run.
    if (!visual.type || visual.type->_class != XCB_VISUAL_CLASS_TRUE_COLOR ||
        bitsPerPixel(m_connection, visual.depth) != 32)
        return std::nullopt;
    XcbPointer<xcb_get_image_reply_t> image(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                      static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                      static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), ~0U),
        nullptr));
    if (!image)
        return std::nullopt;
    const int length = xcb_get_image_data_length(image.get());
    const std::uint8_t* data = xcb_get_image_data(image.get());
    // Pixels arrive in the server's byte order, which need not be this machine's. Least
    // significant first, the bytes 3b 36 31 00 make 0x0031363b.
    const bool mostFirst =
        xcb_get_setup(m_connection)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    // Bits outside the three masks carry no colour; left in, they would split one colour into
    // several counts.
    const std::uint32_t colourBits =
        visual.type->red_mask | visual.type->green_mask | visual.type->blue_mask;
    QHash<std::uint32_t, int> counts;
    for (int at = 0; at + 4 <= length; at += 4) {
        const std::uint32_t pixel =
            mostFirst ? (std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
                         std::uint32_t(data[at + 2]) << 8 | data[at + 3])
                      : (std::uint32_t(data[at + 3]) << 24 | std::uint32_t(data[at + 2]) << 16 |
                         std::uint32_t(data[at + 1]) << 8 | data[at]);
        ++counts[pixel & colourBits];
    }
    if (counts.isEmpty())
        return std::nullopt;
    // The iterators compare by count, and key() gives the pixel. Between equal counts the hash
    // order decides.
    const std::uint32_t pixel = std::max_element(counts.cbegin(), counts.cend()).key();
    return QColor(channel(pixel, visual.type->red_mask), channel(pixel, visual.type->green_mask),
                  channel(pixel, visual.type->blue_mask));
}

bool XTrayPanel::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events sent by another client, as a tray's MANAGER message is, so it is
    // masked off here.
    switch (event->response_type & 0x7f) {
    case XCB_CLIENT_MESSAGE: {
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // The second data word of a MANAGER message names the selection taken; other managers
        // announce themselves the same way. The refresh is queued because it waits for replies on
        // this connection and may emit changed(), neither of which belongs inside Qt's event
        // dispatch.
        if (client->type == m_manager && client->data.data32[1] == m_selection)
            QMetaObject::invokeMethod(this, &XTrayPanel::refresh, Qt::QueuedConnection);
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->window == m_tray &&
            (property->atom == m_colours || property->atom == m_visual))
            QMetaObject::invokeMethod(this, &XTrayPanel::refresh, Qt::QueuedConnection);
        break;
    }
    case XCB_DESTROY_NOTIFY:
        // The next refresh() asks for the owner again and finds either a successor or no tray.
        if (static_cast<const xcb_destroy_notify_event_t*>(message)->window == m_tray)
            QMetaObject::invokeMethod(this, &XTrayPanel::refresh, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    // Nothing is consumed: Qt needs these events as well.
    return false;
}
