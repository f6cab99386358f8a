// A second X client for the hot key tests, written against xcb alone so that it shares no code
// with what it tests. It answers on standard output and runs until its standard input closes.
//
//   grab KEY MASKS...  grab the key of the symbol KEY (one letter) on the root window with each
//                      given modifier mask (decimal); answers "grabbed" when every grab
//                      succeeded, else "taken"; then writes "key KEYSYM STATE" for each press
//   window             map a window, give it the keyboard focus and answer "ready", then write
//                      "key KEYSYM STATE" (hexadecimal) for every key pressed in it
//   modifiers          answer the keyboard's modifier state (hexadecimal) and stop

#include <X11/keysym.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

void answer(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Runs until standard input closes, handing every X event to onEvent.
template <typename OnEvent>
void serveUntilStdinCloses(xcb_connection_t* connection, OnEvent onEvent)
{
    std::array<pollfd, 2> fds{
        {{STDIN_FILENO, POLLIN, 0}, {xcb_get_file_descriptor(connection), POLLIN, 0}}};
    for (;;) {
        while (
            std::unique_ptr<xcb_generic_event_t, FreeDeleter> event{xcb_poll_for_event(connection)})
            onEvent(*event);
        if (xcb_connection_has_error(connection) || poll(fds.data(), fds.size(), -1) < 0)
            return;
        std::array<char, 64> buffer{};
        if ((fds[0].revents & (POLLIN | POLLHUP)) &&
            read(STDIN_FILENO, buffer.data(), buffer.size()) <= 0)
            return;
    }
}

void reportPress(xcb_key_symbols_t* symbols, const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7f) != XCB_KEY_PRESS)
        return;
    const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(event);
    std::array<char, 64> line{};
    std::snprintf(line.data(), line.size(), "key %x %x",
                  xcb_key_symbols_get_keysym(symbols, press.detail, 0), press.state);
    answer(line.data());
}

int grab(xcb_connection_t* connection, xcb_window_t root, xcb_keysym_t symbol,
         const std::vector<int>& masks)
{
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    std::unique_ptr<xcb_keycode_t, FreeDeleter> keys{xcb_key_symbols_get_keycode(symbols, symbol)};
    if (!keys)
        return 1;
    bool all = true;
    for (int mask : masks) {
        const auto modifiers = std::uint16_t(mask);
        std::unique_ptr<xcb_generic_error_t, FreeDeleter> error{xcb_request_check(
            connection, xcb_grab_key_checked(connection, false, root, modifiers, keys.get()[0],
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC))};
        all = all && !error;
    }
    answer(all ? "grabbed" : "taken");
    serveUntilStdinCloses(connection,
                          [&](const xcb_generic_event_t& event) { reportPress(symbols, event); });
    xcb_key_symbols_free(symbols);
    return 0;
}

int window(xcb_connection_t* connection, xcb_screen_t* screen)
{
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 400, 300, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    serveUntilStdinCloses(connection, [&](const xcb_generic_event_t& event) {
        switch (event.response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
            // A round trip, so the focus is in place before the test types.
            std::free(
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
            answer("ready");
            break;
        case XCB_KEY_PRESS:
            reportPress(symbols, event);
            break;
        }
    });
    xcb_key_symbols_free(symbols);
    return 0;
}

int modifiers(xcb_connection_t* connection, xcb_window_t root)
{
    std::unique_ptr<xcb_query_pointer_reply_t, FreeDeleter> pointer{
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr)};
    if (!pointer)
        return 1;
    std::array<char, 16> line{};
    std::snprintf(line.data(), line.size(), "%x", pointer->mask);
    answer(line.data());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) || argc < 2)
        return 2;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    xcb_screen_t* screen = screens.data;

    const std::string mode = argv[1];
    int status = 2;
    if (mode == "grab" && argc > 2 && std::strlen(argv[2]) == 1) {
        std::vector<int> masks;
        for (int i = 3; i < argc; ++i)
            masks.push_back(std::atoi(argv[i]));
        // Latin-1 letters and digits are their own key symbols.
        status = grab(connection, screen->root, xcb_keysym_t(argv[2][0]), masks);
    } else if (mode == "window") {
        status = window(connection, screen);
    } else if (mode == "modifiers") {
        status = modifiers(connection, screen->root);
    }
    xcb_disconnect(connection);
    return status;
}
