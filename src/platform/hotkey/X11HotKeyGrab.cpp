#include "platform/hotkey/X11HotKeyGrab.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/keysym.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <xcb/xcb_keysyms.h>

namespace {

constexpr std::uint16_t keyModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK |
                                       XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_2 |
                                       XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using XcbPointer = std::unique_ptr<T, FreeDeleter>;

using KeySymbols = std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)>;

// Qt's own connection, or null where Qt does not run on X. The offscreen platform answers the
// X11 interface with a null connection, so both checks are needed.
xcb_connection_t* qtConnection()
{
    if (!QCoreApplication::instance() || QGuiApplication::platformName() != u"xcb")
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::vector<xcb_keycode_t> keycodesOf(xcb_key_symbols_t* symbols, xcb_keysym_t symbol)
{
    std::vector<xcb_keycode_t> keycodes;
    XcbPointer<xcb_keycode_t> list(xcb_key_symbols_get_keycode(symbols, symbol));
    for (const xcb_keycode_t* key = list.get(); key && *key != XCB_NO_SYMBOL; ++key)
        keycodes.push_back(*key);
    return keycodes;
}

// Which of Mod1 to Mod5 the keys of Num Lock, Alt and Super set in this keyboard map.
struct ModifierMap {
    std::uint16_t numLock = 0;
    std::uint16_t alt = 0;
    std::uint16_t super = 0;
};

// The modifier (Mod1 to Mod5) that a key with one of the symbols sets, or 0 when none does.
std::uint16_t modifierOf(const xcb_get_modifier_mapping_reply_t& mapping,
                         xcb_key_symbols_t* symbols, std::initializer_list<xcb_keysym_t> wanted)
{
    std::vector<xcb_keycode_t> wantedKeys;
    for (xcb_keysym_t symbol : wanted)
        std::ranges::copy(keycodesOf(symbols, symbol), std::back_inserter(wantedKeys));
    const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(&mapping);
    const int perModifier = mapping.keycodes_per_modifier;
    for (int modifier = XCB_MAP_INDEX_1; modifier <= XCB_MAP_INDEX_5; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            if (std::ranges::find(wantedKeys, keys[modifier * perModifier + i]) != wantedKeys.end())
                return std::uint16_t(1u << modifier);
        }
    }
    return 0;
}

ModifierMap modifierMap(xcb_connection_t* connection, xcb_key_symbols_t* symbols)
{
    XcbPointer<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (!mapping)
        return {};
    return {.numLock = modifierOf(*mapping, symbols, {XK_Num_Lock}),
            .alt = modifierOf(*mapping, symbols, {XK_Alt_L, XK_Alt_R}),
            .super = modifierOf(*mapping, symbols, {XK_Super_L, XK_Super_R})};
}

// The chord's modifiers as an X modifier mask, or nothing when the map has no key for one.
std::optional<std::uint16_t> modifierMask(Qt::KeyboardModifiers modifiers, const ModifierMap& map)
{
    std::uint16_t mask = 0;
    const std::array<std::pair<Qt::KeyboardModifier, std::uint16_t>, 4> parts{{
        {Qt::ShiftModifier, XCB_MOD_MASK_SHIFT},
        {Qt::ControlModifier, XCB_MOD_MASK_CONTROL},
        {Qt::AltModifier, map.alt},
        {Qt::MetaModifier, map.super},
    }};
    for (const auto& [modifier, bit] : parts) {
        if (!(modifiers & modifier))
            continue;
        if (bit == 0)
            return std::nullopt;
        mask |= bit;
    }
    return mask;
}

// The X key symbol of a Qt key; 0 for keys a chord here cannot use.
xcb_keysym_t keySymbolOf(Qt::Key key)
{
    // Qt's codes for Latin-1 keys are the symbols' own, letters in upper case.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return xcb_keysym_t(key - Qt::Key_A + XK_a);
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis)
        return xcb_keysym_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return xcb_keysym_t(key - Qt::Key_F1 + XK_F1);
    switch (key) {
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Insert:
        return XK_Insert;
    case Qt::Key_Delete:
        return XK_Delete;
    case Qt::Key_Pause:
        return XK_Pause;
    case Qt::Key_Print:
        return XK_Print;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_PageUp:
        return XK_Page_Up;
    case Qt::Key_PageDown:
        return XK_Page_Down;
    default:
        return 0;
    }
}

std::uint8_t xkbEventBase(xcb_connection_t* connection)
{
    static constexpr std::string_view name = "XKEYBOARD";
    XcbPointer<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
        connection, xcb_query_extension(connection, name.size(), name.data()), nullptr));
    return reply && reply->present ? reply->first_event : 0;
}

std::vector<std::uint16_t> lockCombinations(std::uint16_t numLock)
{
    if (numLock == 0)
        return {0, XCB_MOD_MASK_LOCK};
    return {0, XCB_MOD_MASK_LOCK, numLock, std::uint16_t(XCB_MOD_MASK_LOCK | numLock)};
}

std::vector<xcb_window_t> rootWindows(xcb_connection_t* connection)
{
    std::vector<xcb_window_t> roots;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem;
         xcb_screen_next(&screen))
        roots.push_back(screen.data->root);
    return roots;
}

} // namespace

X11HotKeyGrab::~X11HotKeyGrab()
{
    ungrab();
    stopListening();
}

void X11HotKeyGrab::listen(Pressed pressed, KeyboardChanged keyboardChanged)
{
    m_pressed = std::move(pressed);
    m_keyboardChanged = std::move(keyboardChanged);
    if (xcb_connection_t* connection = qtConnection(); connection && m_xkbEventBase == 0)
        m_xkbEventBase = xkbEventBase(connection);
    if (!m_listening && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_listening = true;
    }
}

void X11HotKeyGrab::stopListening()
{
    if (m_listening && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    m_listening = false;
    m_pressed = {};
    m_keyboardChanged = {};
}

HotKeyGrab::Result X11HotKeyGrab::grab(const KeyChord& chord)
{
    ungrab();
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return Result::unsupported;
    // A fresh table each time: the keyboard map may have changed since the last grab.
    KeySymbols symbols(xcb_key_symbols_alloc(connection), &xcb_key_symbols_free);
    const xcb_keysym_t symbol = keySymbolOf(chord.key);
    if (!symbols || symbol == 0)
        return Result::unsupported;
    const std::vector<xcb_keycode_t> keys = keycodesOf(symbols.get(), symbol);
    const ModifierMap modifiers = modifierMap(connection, symbols.get());
    const auto chordMask = modifierMask(chord.modifiers, modifiers);
    if (keys.empty() || !chordMask)
        return Result::unsupported;
    const std::uint16_t numLock = modifiers.numLock;

    // Send every request first and collect the answers after, one round trip in all. Only a
    // checked grab reports BadAccess (another client holds the key) here rather than later.
    std::vector<std::pair<Grab, xcb_void_cookie_t>> requests;
    for (xcb_window_t root : rootWindows(connection)) {
        for (xcb_keycode_t key : keys) {
            for (std::uint16_t locks : lockCombinations(numLock)) {
                const Grab wanted{root, key, std::uint16_t(*chordMask | locks)};
                requests.emplace_back(
                    wanted, xcb_grab_key_checked(connection, false, root, wanted.modifiers, key,
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            }
        }
    }
    std::vector<Grab> taken;
    bool refused = false;
    for (const auto& [wanted, cookie] : requests) {
        XcbPointer<xcb_generic_error_t> error(xcb_request_check(connection, cookie));
        if (error)
            refused = true;
        else
            taken.push_back(wanted);
    }

    m_connection = connection;
    if (refused) {
        release(taken);
        return Result::taken;
    }
    m_grabs = std::move(taken);
    m_chordModifiers = *chordMask;
    m_lockModifiers = XCB_MOD_MASK_LOCK | numLock;
    return Result::grabbed;
}

void X11HotKeyGrab::ungrab()
{
    release(m_grabs);
    m_grabs.clear();
}

void X11HotKeyGrab::release(const std::vector<Grab>& grabs)
{
    // Once Qt has closed its connection the server has dropped our grabs with it.
    if (grabs.empty() || qtConnection() != m_connection)
        return;
    for (const Grab& grab : grabs)
        xcb_ungrab_key(m_connection, grab.key, grab.root, grab.modifiers);
    xcb_flush(m_connection);
}

bool X11HotKeyGrab::nativeEventFilter(const QByteArray& eventType, void* message,
                                      qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (isKeyboardChange(*event)) {
        if (m_keyboardChanged)
            m_keyboardChanged();
        return false;
    }
    // An exact match leaves out synthetic events (high bit set), which other clients can send
    // and which no grab of ours delivered.
    if (m_grabs.empty() || event->response_type != XCB_KEY_PRESS)
        return false;
    if (!isOurPress(*reinterpret_cast<const xcb_key_press_event_t*>(event)))
        return false;
    if (m_pressed)
        m_pressed();
    return true;
}

bool X11HotKeyGrab::isOurPress(const xcb_key_press_event_t& press) const
{
    // Mouse buttons held down are part of the state but not of a key grab's match.
    if ((press.state & keyModifiers & ~m_lockModifiers) != m_chordModifiers)
        return false;
    return std::ranges::any_of(m_grabs, [&press](const Grab& grab) {
        return grab.root == press.event && grab.key == press.detail;
    });
}

bool X11HotKeyGrab::isKeyboardChange(const xcb_generic_event_t& event) const
{
    // The keyboard extension's own event numbers: a new keyboard, and a changed map.
    constexpr std::uint8_t newKeyboardNotify = 0;
    constexpr std::uint8_t mapNotify = 1;
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY)
        return reinterpret_cast<const xcb_mapping_notify_event_t&>(event).request !=
               XCB_MAPPING_POINTER;
    if (m_xkbEventBase == 0 || type != m_xkbEventBase)
        return false;
    // The second byte of every keyboard extension event says which one it is.
    const std::uint8_t xkbType = event.pad0;
    return xkbType == newKeyboardNotify || xkbType == mapNotify;
}

std::unique_ptr<HotKeyGrab> createSystemHotKeyGrab()
{
    return std::make_unique<X11HotKeyGrab>();
}
