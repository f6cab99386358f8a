/* Types keys through KWin's fake input protocol: kwin_fake_keys KEYCODE... (Linux evdev codes),
 * each pressed and released, DELAY_MS apart (first argument). */
#include "fake-input-client-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

/* Stays null unless the registry announces the interface, which is how main tells whether the
   compositor supports it. */
static struct org_kde_kwin_fake_input* fake_input;

/* Called once for each global the compositor announces, while main waits in its first roundtrip. */
static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

/* The listener table needs a handler for this event as well, though nothing here reacts to a
   global going away. */
static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static void pause_ms(long ms)
{
    /* Nanoseconds must stay below one billion, so whole seconds are split off: 1500 ms becomes 1 s
       and 500000000 ns. */
    struct timespec span = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&span, NULL);
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s DELAY_MS KEYCODE...\n", argv[0]);
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    /* Blocks until the compositor has answered the registry request, so every global present at
       the start has passed through the listener, which must be attached before this. */
    wl_display_roundtrip(display);
    if (!fake_input) {
        fprintf(stderr, "the compositor offers no org_kde_kwin_fake_input\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "kovani tests", "type keys");
    const long delay = atol(argv[1]);
    for (int i = 2; i < argc; ++i) {
        pause_ms(delay);
        const uint32_t key = (uint32_t)atoi(argv[i]);
        org_kde_kwin_fake_input_keyboard_key(fake_input, key, WL_KEYBOARD_KEY_STATE_PRESSED);
        /* Requests wait in a client-side buffer. The roundtrip sends the press and waits until it
           is processed, so that the 30 ms hold falls between press and release instead of both
           leaving together. */
        wl_display_roundtrip(display);
        pause_ms(30);
        org_kde_kwin_fake_input_keyboard_key(fake_input, key, WL_KEYBOARD_KEY_STATE_RELEASED);
        wl_display_roundtrip(display);
    }
    /* The proxies belong to the connection, so they are destroyed before it is closed. */
    org_kde_kwin_fake_input_destroy(fake_input);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
