/*
 * Opens a private Wayland connection, binds the globals the rest surfaces need and keeps the list
 * of outputs current. The C listeners pass each event to the session or to an Output through their
 * data pointer. After open() the socket notifier drives dispatch(), and flush() runs before the
 * event loop sleeps. Both end in checkConnection() on failure, which reports a broken connection
 * once.
 */
#include "ui/layershell/LayerShellSession.h"

#include "ui/common/UiLog.h"
#include "ui/layershell/WaylandKeyboard.h"
#include "ui/layershell/WaylandPointer.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <wayland-client.h>

namespace {

// The newest versions whose requests and events this code knows.
constexpr uint32_t compositorVersion = 4;
constexpr uint32_t layerShellVersion = 4;
constexpr uint32_t seatVersion = 5;
constexpr uint32_t outputVersion = 2;

const wl_registry_listener registryListener = {
    .global =
        [](void* data, wl_registry* /*registry*/, uint32_t name, const char* interface,
           uint32_t version) {
            static_cast<LayerShellSession*>(data)->globalAdded(name, interface, version);
        },
    .global_remove =
        [](void* data, wl_registry* /*registry*/, uint32_t name) {
            static_cast<LayerShellSession*>(data)->globalRemoved(name);
        },
};

const wl_output_listener outputListener = {
    .geometry =
        [](void* data, wl_output* /*output*/, int32_t x, int32_t y, int32_t /*width*/,
           int32_t /*height*/, int32_t /*subpixel*/, const char* /*make*/, const char* /*model*/,
           int32_t /*transform*/) {
            static_cast<LayerShellSession::Output*>(data)->geometry.moveTo(x, y);
        },
    .mode =
        [](void* data, wl_output* /*output*/, uint32_t flags, int32_t width, int32_t height,
           int32_t /*refresh*/) {
            // An output may list several modes; only the current one gives its size.
            if (flags & WL_OUTPUT_MODE_CURRENT)
                static_cast<LayerShellSession::Output*>(data)->modeSize = {width, height};
        },
    .done =
        [](void* data, wl_output* /*output*/) {
            // The data here is the Output, not the session, hence its pointer back.
            auto* output = static_cast<LayerShellSession::Output*>(data);
            output->session->outputDone(*output);
        },
    .scale =
        [](void* data, wl_output* /*output*/, int32_t factor) {
            // At least 1, since outputDone() divides by it.
            static_cast<LayerShellSession::Output*>(data)->scale = std::max(factor, 1);
        },
    .name = [](void* /*data*/, wl_output* /*output*/, const char* /*name*/) {},
    .description = [](void* /*data*/, wl_output* /*output*/, const char* /*description*/) {},
};

const wl_seat_listener seatListener = {
    .capabilities =
        [](void* data, wl_seat* /*seat*/, uint32_t capabilities) {
            static_cast<LayerShellSession*>(data)->seatCapabilities(capabilities);
        },
    .name = [](void* /*data*/, wl_seat* /*seat*/, const char* /*name*/) {},
};

} // namespace

std::unique_ptr<LayerShellSession> LayerShellSession::open()
{
    // With the variable unset, wl_display_connect(nullptr) would try the default socket name
    // instead of failing.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return nullptr;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return nullptr;
    // From here the session owns the connection, so each early return below also closes it.
    std::unique_ptr<LayerShellSession> session(new LayerShellSession(display));
    // The globals first, then what each of them tells at once (the outputs' modes).
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0)
        return nullptr;
    if (!session->m_compositor || !session->m_shm || !session->m_layerShell)
        return nullptr;
    // Made only after the roundtrips, which read the socket themselves.
    session->m_notifier =
        new QSocketNotifier(wl_display_get_fd(display), QSocketNotifier::Read, session.get());
    connect(session->m_notifier, &QSocketNotifier::activated, session.get(),
            &LayerShellSession::dispatch);
    // Requests made during a turn of the event loop leave before it waits.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
            session.get(), &LayerShellSession::flush);
    return session;
}

// Only asks for the registry. The globals arrive in globalAdded() while open() waits in its first
// roundtrip.
LayerShellSession::LayerShellSession(wl_display* display)
    : m_display(display)
{
    m_registry = wl_display_get_registry(display);
    wl_registry_add_listener(m_registry, &registryListener, this);
}

// Keyboard and pointer go before the seat they came from, and every proxy before the connection is
// closed.
LayerShellSession::~LayerShellSession()
{
    m_keyboard.reset();
    m_pointer.reset();
    for (const auto& output : m_outputs)
        wl_output_destroy(output->output);
    if (m_seat)
        wl_seat_destroy(m_seat);
    if (m_layerShell)
        zwlr_layer_shell_v1_destroy(m_layerShell);
    if (m_shm)
        wl_shm_destroy(m_shm);
    if (m_compositor)
        wl_compositor_destroy(m_compositor);
    wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

// Of the compositor, shared memory, layer shell and seat, the first one announced is kept; outputs
// are all taken, also those plugged in later.
void LayerShellSession::globalAdded(uint32_t name, const char* interface, uint32_t version)
{
    const auto bind = [&](const wl_interface* type, uint32_t newest) {
        // Binding above the announced version is a protocol error, and above ours could bring
        // events the listeners lack. A compositor global at version 6 is bound at 4, one at
        // version 3 at 3.
        return wl_registry_bind(m_registry, name, type, std::min(version, newest));
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !m_compositor) {
        m_compositor =
            static_cast<wl_compositor*>(bind(&wl_compositor_interface, compositorVersion));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && !m_shm) {
        m_shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 && !m_layerShell) {
        m_layerShell = static_cast<zwlr_layer_shell_v1*>(
            bind(&zwlr_layer_shell_v1_interface, layerShellVersion));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !m_seat) {
        // Kept for the keyboard and pointer, which seatCapabilities() may make much later.
        m_seatVersion = std::min(version, seatVersion);
        m_seat = static_cast<wl_seat*>(bind(&wl_seat_interface, seatVersion));
        wl_seat_add_listener(m_seat, &seatListener, this);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        auto output = std::make_unique<Output>();
        output->session = this;
        output->name = name;
        output->output = static_cast<wl_output*>(bind(&wl_output_interface, outputVersion));
        // The listener holds this raw pointer. It stays valid as m_outputs grows, because the
        // vector moves the unique_ptr and not the Output.
        wl_output_add_listener(output->output, &outputListener, output.get());
        // The first version has no end to its description: what came with the mode will do.
        if (version < 2)
            QTimer::singleShot(0, this, [this, name] {
                // Looked up again by name, since the output may have been removed before the timer
                // fires.
                for (const auto& each : m_outputs) {
                    if (each->name == name)
                        outputDone(*each);
                }
            });
        m_outputs.push_back(std::move(output));
    }
}

// The registry reports only the name, so names of globals that are not outputs find nothing here
// and are ignored.
void LayerShellSession::globalRemoved(uint32_t name)
{
    const auto found = std::find_if(m_outputs.begin(), m_outputs.end(),
                                    [name](const auto& output) { return output->name == name; });
    if (found == m_outputs.end())
        return;
    // Read before the erase frees the output. One that was never described whole was not in
    // outputs(), so its going changes nothing for listeners of the signal.
    const bool counted = (*found)->done;
    wl_output_destroy((*found)->output);
    m_outputs.erase(found);
    if (counted)
        emit outputsChanged();
}

// Runs at the end of each description, so a later change of mode, scale or position emits the
// signal again.
void LayerShellSession::outputDone(Output& output)
{
    // A mode of 3840x2160 at scale 2 gives 1920x1080. Computed here and not in the mode or scale
    // handler, because those two events may come in either order.
    output.geometry.setSize(output.modeSize / output.scale);
    // No current mode is known yet, so the output stays out of outputs() until a later description
    // brings one.
    if (output.geometry.isEmpty())
        return;
    output.done = true;
    emit outputsChanged();
}

// The pointers belong to the session and hold only until the output is removed, so look them up
// again after outputsChanged().
std::vector<const LayerShellSession::Output*> LayerShellSession::outputs() const
{
    std::vector<const Output*> done;
    for (const auto& output : m_outputs) {
        if (output->done)
            done.push_back(output.get());
    }
    return done;
}

// Unlike outputs(), this also finds an output whose description is not complete. Null means the
// output has gone, in which case LayerOverlay::present() shows nothing.
const LayerShellSession::Output* LayerShellSession::output(uint32_t name) const
{
    for (const auto& output : m_outputs) {
        if (output->name == name)
            return output.get();
    }
    return nullptr;
}

// A keyboard or a pointer that the seat no longer has goes; one it gains is taken anew.
void LayerShellSession::seatCapabilities(uint32_t capabilities)
{
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    // Compares what the seat has with what exists, so a repeated announcement leaves a working
    // keyboard or pointer alone.
    if (keyboard != bool(m_keyboard))
        m_keyboard =
            keyboard ? std::make_unique<WaylandKeyboard>(*this, m_seat, m_seatVersion) : nullptr;
    if (pointer != bool(m_pointer))
        m_pointer =
            pointer ? std::make_unique<WaylandPointer>(*this, m_seat, m_seatVersion) : nullptr;
}

void LayerShellSession::addView(wl_surface* surface, QQuickWindow* view)
{
    m_views.insert(surface, view);
}

// To be called before the surface is destroyed, as LayerOverlay does: afterwards its address could
// be reused and the old entry would name the wrong window.
void LayerShellSession::removeView(wl_surface* surface)
{
    m_views.remove(surface);
    if (m_keyboard)
        m_keyboard->forget(surface);
    if (m_pointer)
        m_pointer->forget(surface);
}

// Null for a surface that was never added, and also when its window has been deleted, since the
// map holds QPointers.
QQuickWindow* LayerShellSession::viewOf(wl_surface* surface) const
{
    return m_views.value(surface);
}

// Called when the socket has something to read; the listeners run inside this call.
void LayerShellSession::dispatch()
{
    if (wl_display_dispatch(m_display) < 0)
        checkConnection();
}

void LayerShellSession::flush()
{
    if (m_lost)
        return;
    // Events already read into the queue no longer make the socket readable, so the notifier would
    // not report them. They are handled here, before the loop can sleep on them.
    if (wl_display_dispatch_pending(m_display) < 0 || wl_display_flush(m_display) < 0)
        checkConnection();
}

void LayerShellSession::checkConnection()
{
    const int error = wl_display_get_error(m_display);
    // A flush can also fail because the socket is full for the moment. That leaves the connection
    // usable, and the requests stay queued for a later flush.
    if (m_lost || error == 0 || error == EAGAIN)
        return;
    m_lost = true;
    // A broken socket keeps reporting that it is readable, which would wake the event loop without
    // end.
    m_notifier->setEnabled(false);
    qCWarning(uiLog) << "the Wayland connection of the rest windows broke, error" << error;
    // Emitted from the event loop and not from here, since the caller may be in the middle of its
    // own work with the session. If the session is destroyed first, the signal is dropped.
    QTimer::singleShot(0, this, &LayerShellSession::connectionLost);
}
