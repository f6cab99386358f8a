#include "platform/x11/X11HotKeyGrab.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/keysym.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb_keysyms.h>

namespace {

constexpr xcb_keysym_t keySymbol = XK_l;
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

// The modifier (Mod1 to Mod5) that Num Lock sets, or 0 when no key carries it.
std::uint16_t numLockModifier(xcb_connection_t* connection, xcb_key_symbols_t* symbols)
{
    const std::vector<xcb_keycode_t> numLockKeys = keycodesOf(symbols, XK_Num_Lock);
    XcbPointer<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (numLockKeys.empty() || !mapping)
        return 0;
    const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = XCB_MAP_INDEX_1; modifier <= XCB_MAP_INDEX_5; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            if (std::ranges::find(numLockKeys, keys[modifier * perModifier + i]) !=
                numLockKeys.end())
                return std::uint16_t(1u << modifier);
        }
    }
    return 0;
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

void X11HotKeyGrab::listen(Pressed pressed)
{
    m_pressed = std::move(pressed);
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
}

bool X11HotKeyGrab::grab()
{
    if (!m_grabs.empty())
        return true;
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return false;
    KeySymbols symbols(xcb_key_symbols_alloc(connection), &xcb_key_symbols_free);
    if (!symbols)
        return false;
    const std::vector<xcb_keycode_t> keys = keycodesOf(symbols.get(), keySymbol);
    if (keys.empty())
        return false;
    const std::uint16_t numLock = numLockModifier(connection, symbols.get());

    // Send every request first and collect the answers after, one round trip in all. Only a
    // checked grab reports BadAccess (another client holds the key) here rather than later.
    std::vector<std::pair<Grab, xcb_void_cookie_t>> requests;
    for (xcb_window_t root : rootWindows(connection)) {
        for (xcb_keycode_t key : keys) {
            for (std::uint16_t locks : lockCombinations(numLock)) {
                const Grab wanted{root, key, std::uint16_t(XCB_MOD_MASK_CONTROL | locks)};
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
        return false;
    }
    m_grabs = std::move(taken);
    m_lockModifiers = XCB_MOD_MASK_LOCK | numLock;
    return true;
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

bool X11HotKeyGrab::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_grabs.empty() || eventType != "xcb_generic_event_t")
        return false;
    // An exact match leaves out synthetic events (high bit set), which other clients can send
    // and which no grab of ours delivered.
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (event->response_type != XCB_KEY_PRESS)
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
    if ((press.state & keyModifiers & ~m_lockModifiers) != XCB_MOD_MASK_CONTROL)
        return false;
    return std::ranges::any_of(m_grabs, [&press](const Grab& grab) {
        return grab.root == press.event && grab.key == press.detail;
    });
}

std::unique_ptr<HotKeyGrab> createSystemHotKeyGrab()
{
    return std::make_unique<X11HotKeyGrab>();
}
