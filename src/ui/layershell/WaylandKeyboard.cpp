/*
 * Turns the seat's key events into Qt key and focus events for the view whose surface has the
 * keyboard. The listener hands each event to the object: takeKeymap() builds the xkb state,
 * modifiers() keeps it current, and enter() picks the view. Keys from the compositor and from the
 * repeat timer both go out through send(), and are dropped while there is no view or no keymap.
 */
#include "ui/layershell/WaylandKeyboard.h"

#include "ui/layershell/LayerShellSession.h"
#include "ui/overlay/KeyboardRequest.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>
#include <array>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace {

// The keys that have no text of their own.
constexpr std::array<std::pair<xkb_keysym_t, int>, 16> namedKeys = {{
    {XKB_KEY_Escape, Qt::Key_Escape},
    {XKB_KEY_Return, Qt::Key_Return},
    {XKB_KEY_KP_Enter, Qt::Key_Enter},
    {XKB_KEY_Tab, Qt::Key_Tab},
    {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
    {XKB_KEY_BackSpace, Qt::Key_Backspace},
    {XKB_KEY_Delete, Qt::Key_Delete},
    {XKB_KEY_Left, Qt::Key_Left},
    {XKB_KEY_Right, Qt::Key_Right},
    {XKB_KEY_Up, Qt::Key_Up},
    {XKB_KEY_Down, Qt::Key_Down},
    {XKB_KEY_Home, Qt::Key_Home},
    {XKB_KEY_End, Qt::Key_End},
    {XKB_KEY_Page_Up, Qt::Key_PageUp},
    {XKB_KEY_Page_Down, Qt::Key_PageDown},
    {XKB_KEY_space, Qt::Key_Space},
}};

// The table goes first because xkb gives some of its keys a character too, such as 27 for Escape.
// Other keys take the upper case of their character, as Qt's letter codes do: a, 0x61, becomes
// 0x41, Qt::Key_A. A symbol without a character gives Key_unknown.
int qtKey(xkb_keysym_t symbol)
{
    for (const auto& [named, key] : namedKeys) {
        if (named == symbol)
            return key;
    }
    const uint32_t code = xkb_keysym_to_utf32(symbol);
    return code ? int(QChar::toUpper(code)) : Qt::Key_unknown;
}

Qt::KeyboardModifiers qtModifiers(xkb_state* state)
{
    Qt::KeyboardModifiers modifiers;
    const auto active = [state](const char* name) {
        // Effective covers modifiers that are held, latched or locked. The call returns -1 for a
        // name the keymap lacks, hence the comparison with 0.
        return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    if (active(XKB_MOD_NAME_SHIFT))
        modifiers |= Qt::ShiftModifier;
    if (active(XKB_MOD_NAME_CTRL))
        modifiers |= Qt::ControlModifier;
    if (active(XKB_MOD_NAME_ALT))
        modifiers |= Qt::AltModifier;
    if (active(XKB_MOD_NAME_LOGO))
        modifiers |= Qt::MetaModifier;
    return modifiers;
}

const wl_keyboard_listener keyboardListener = {
    .keymap =
        [](void* data, wl_keyboard* /*keyboard*/, uint32_t format, int32_t fd, uint32_t size) {
            static_cast<WaylandKeyboard*>(data)->takeKeymap(format, fd, size);
        },
    .enter = [](void* data, wl_keyboard* /*keyboard*/, uint32_t /*serial*/, wl_surface* surface,
                wl_array* /*keys*/) { static_cast<WaylandKeyboard*>(data)->enter(surface); },
    .leave = [](void* data, wl_keyboard* /*keyboard*/, uint32_t /*serial*/,
                wl_surface* surface) { static_cast<WaylandKeyboard*>(data)->leave(surface); },
    .key =
        [](void* data, wl_keyboard* /*keyboard*/, uint32_t /*serial*/, uint32_t /*time*/,
           uint32_t key, uint32_t state) {
            static_cast<WaylandKeyboard*>(data)->key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
        },
    .modifiers =
        [](void* data, wl_keyboard* /*keyboard*/, uint32_t /*serial*/, uint32_t depressed,
           uint32_t latched, uint32_t locked, uint32_t group) {
            static_cast<WaylandKeyboard*>(data)->modifiers(depressed, latched, locked, group);
        },
    .repeat_info =
        [](void* data, wl_keyboard* /*keyboard*/, int32_t rate, int32_t delay) {
            static_cast<WaylandKeyboard*>(data)->repeatInfo(rate, delay);
        },
};

} // namespace

WaylandKeyboard::WaylandKeyboard(LayerShellSession& session, wl_seat* seat, uint32_t seatVersion)
    : m_session(session)
    , m_keyboard(wl_seat_get_keyboard(seat))
    , m_seatVersion(seatVersion)
    , m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
{
    wl_keyboard_add_listener(m_keyboard, &keyboardListener, this);
    // The first wait is the delay and the later ones follow the rate, so repeat() starts the timer
    // again itself.
    m_repeat.setSingleShot(true);
    m_repeat.callOnTimeout([this] { repeat(); });
    // Once no other window of Kovani's counts as focused, the view's items can take the focus.
    m_focusWindowChanged = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged,
                                            &m_session, [this](QWindow* focused) {
                                                if (!focused)
                                                    focusView();
                                            });
}

WaylandKeyboard::~WaylandKeyboard()
{
    // The connection is tied to the session, not to this object, so it would go on calling the
    // lambda after this is gone.
    QObject::disconnect(m_focusWindowChanged);
    // Seats older than this version have no release request; there the proxy is just destroyed on
    // our side.
    if (m_seatVersion >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
        wl_keyboard_release(m_keyboard);
    else
        wl_keyboard_destroy(m_keyboard);
    // These accept null, as when no keymap ever came.
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

// Takes over the descriptor and closes it whatever happens. With an unknown format, a failed
// mapping or a keymap that doesn't compile, the previous keymap and state stay in use.
void WaylandKeyboard::takeKeymap(uint32_t format, int fd, uint32_t size)
{
    // The protocol asks for a private mapping from version 7 of the seat on.
    void* text = format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && m_context
                     ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)
                     : MAP_FAILED;
    close(fd);
    if (text == MAP_FAILED)
        return;
    // The size counts the closing zero, which isn't part of the text; strnlen also keeps the
    // reading within the mapping.
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(
        m_context, static_cast<const char*>(text), strnlen(static_cast<const char*>(text), size),
        XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (!keymap)
        return;
    // The old pair goes only once the new keymap has compiled. The new state starts without
    // modifiers until the next modifiers event.
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = xkb_state_new(keymap);
}

void WaylandKeyboard::enter(wl_surface* surface)
{
    // The surface is kept even when the session has no view for it, so that the matching leave is
    // recognised.
    m_surface = surface;
    m_view = m_session.viewOf(surface);
    if (!m_view)
        return;
    releaseX11Keyboard();
    focusView();
}

// Called on enter, and again when the application's focus window becomes null while a view still
// has the keyboard.
void WaylandKeyboard::focusView()
{
    if (!m_view)
        return;
    QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(m_view, &focus);
}

void WaylandKeyboard::leave(wl_surface* surface)
{
    if (surface != m_surface)
        return;
    // The view must hear of the loss before forget() clears the pointer to it.
    if (m_view) {
        QFocusEvent focus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(m_view, &focus);
    }
    forget(surface);
}

// Clears the focus without sending the view anything. Stopping the timer keeps a held key from
// repeating into the next view.
void WaylandKeyboard::forget(wl_surface* surface)
{
    if (surface != m_surface)
        return;
    m_surface = nullptr;
    m_view = nullptr;
    m_repeat.stop();
}

void WaylandKeyboard::key(uint32_t key, bool pressed)
{
    if (!m_view || !m_state)
        return;
    // The latest press decides. A repeating key takes the repeat over and any other press ends it,
    // while a release ends it only for the key being repeated. With A held, then B pressed and A
    // released, B goes on repeating.
    if (pressed && m_repeatRate > 0 && xkb_keymap_key_repeats(m_keymap, key + 8)) {
        m_repeatKey = key;
        m_repeat.start(m_repeatDelay);
    } else if (pressed || key == m_repeatKey) {
        m_repeat.stop();
    }
    send(key, pressed, false);
}

void WaylandKeyboard::repeat()
{
    if (!m_view || !m_state || m_repeatRate <= 0)
        return;
    // Started before sending, because handling the key may end in forget(), whose stop must have
    // the last word. A rate of 25 gives 40 ms; rates above 1000 would give 0, so 1 ms is the
    // least.
    m_repeat.start(std::max(1000 / m_repeatRate, 1));
    send(m_repeatKey, true, true);
}

void WaylandKeyboard::send(uint32_t key, bool pressed, bool repeated)
{
    // Evdev codes are eight less than the keymap's.
    const xkb_keycode_t code = key + 8;
    const xkb_keysym_t symbol = xkb_state_key_get_one_sym(m_state, code);
    // Zeroed, so a key without text gives an empty string; xkb cuts longer text to fit and ends it
    // with a zero.
    std::array<char, 16> text{};
    xkb_state_key_get_utf8(m_state, code, text.data(), text.size());
    // With Ctrl held the text can be a control character, while the symbol still gives the
    // letter's key. The keymap code and symbol go along as the native scan code and virtual key.
    QKeyEvent event(pressed ? QEvent::KeyPress : QEvent::KeyRelease, qtKey(symbol),
                    qtModifiers(m_state), code, symbol, 0, QString::fromUtf8(text.data()),
                    repeated);
    QCoreApplication::sendEvent(m_view, &event);
}

void WaylandKeyboard::modifiers(uint32_t depressed, uint32_t latched, uint32_t locked,
                                uint32_t group)
{
    // The masks are the whole modifier state, not a change to it. The group goes in as the locked
    // layout, with the other two layout values left at 0.
    if (m_state)
        xkb_state_update_mask(m_state, depressed, latched, locked, 0, 0, group);
}

// A new rate counts from the next time the timer is started; a rate of 0 also ends a repeat that
// is running.
void WaylandKeyboard::repeatInfo(int32_t rate, int32_t delay)
{
    m_repeatRate = rate;
    m_repeatDelay = std::max(delay, 0);
    if (rate <= 0)
        m_repeat.stop();
}
