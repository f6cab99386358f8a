/*
 * Plays the server side of the Wayland seat and idle notification protocols inside the test
 * process. A client binds the notifier, asks it for notifications, and each of these is kept in a
 * list that makeIdle and makeActive send their events to. The compositor's pointer is handed on as
 * user data from the global to the notifier and then to each notification, which is how the C
 * callbacks find that list. A socket notifier drives it all from the Qt event loop.
 */
#include "platform/activity/FakeIdleCompositor.h"

#include "ext-idle-notify-v1-server-protocol.h"

#include <QSocketNotifier>

#include <wayland-server.h>

namespace {

FakeIdleCompositor* owner(wl_resource* resource)
{
    return static_cast<FakeIdleCompositor*>(wl_resource_get_user_data(resource));
}

// Answers the destroy request of both notifier and notification. Destroying the resource also runs
// its destructor callback, so a notification leaves the list this way.
void destroyResource(wl_client* /*client*/, wl_resource* resource)
{
    wl_resource_destroy(resource);
}

// libwayland calls this on a destroy request and also when the client disconnects. Without it the
// list would keep pointers to freed resources and makeIdle would send to them.
void forgetNotification(wl_resource* resource)
{
    auto& notifications = owner(resource)->notifications;
    notifications.removeIf([resource](const auto& entry) { return entry.resource == resource; });
}

// libwayland keeps the pointer to such a table and does not copy it, so the tables have to outlive
// the resources.
const struct ext_idle_notification_v1_interface notificationRequests = {destroyResource};

void getIdleNotification(wl_client* client, wl_resource* notifier, uint32_t id, uint32_t timeout,
                         wl_resource* /*seat*/)
{
    wl_resource* resource = wl_resource_create(client, &ext_idle_notification_v1_interface,
                                               wl_resource_get_version(notifier), id);
    wl_resource_set_implementation(resource, &notificationRequests, owner(notifier),
                                   forgetNotification);
    // The timeout is only noted down; no timer starts, as the test decides when the seat is idle.
    owner(notifier)->notifications.append({resource, timeout});
}

const struct ext_idle_notifier_v1_interface notifierRequests = {destroyResource,
                                                                getIdleNotification};

void bindNotifier(wl_client* client, void* data, uint32_t version, uint32_t id)
{
    wl_resource* resource =
        wl_resource_create(client, &ext_idle_notifier_v1_interface, static_cast<int>(version), id);
    // No destructor callback here: a notifier has no entry in the list.
    wl_resource_set_implementation(resource, &notifierRequests, data, nullptr);
}

// Version 1 of the seat has no requests a client without input devices would send.
void bindSeat(wl_client* client, void* /*data*/, uint32_t version, uint32_t id)
{
    wl_resource* resource =
        wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(resource, nullptr, nullptr, nullptr);
}

} // namespace

// Each early return leaves the display null, which is what isRunning goes by.
FakeIdleCompositor::FakeIdleCompositor(Protocol protocol)
{
    if (!m_runtime.isValid())
        return;
    // Has to be set before the socket is added, because libwayland creates the socket in this
    // folder.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    m_display = wl_display_create();
    const char* socket = wl_display_add_socket_auto(m_display);
    if (!socket) {
        wl_display_destroy(m_display);
        m_display = nullptr;
        return;
    }
    qputenv("WAYLAND_DISPLAY", socket);
    wl_global_create(m_display, &wl_seat_interface, 1, this, bindSeat);
    if (protocol == Protocol::with)
        wl_global_create(m_display, &ext_idle_notifier_v1_interface, 1, this, bindNotifier);
    // The loop's one descriptor becomes readable for new connections and for requests alike, so a
    // single notifier is enough.
    m_readable = std::make_unique<QSocketNotifier>(
        wl_event_loop_get_fd(wl_display_get_event_loop(m_display)), QSocketNotifier::Read);
    QObject::connect(m_readable.get(), &QSocketNotifier::activated, [this] { dispatch(); });
}

FakeIdleCompositor::~FakeIdleCompositor()
{
    // The notifier goes first, as it watches a descriptor that closes with the display. Destroying
    // the clients then runs forgetNotification, which needs the list; being a member, it still
    // exists during this body.
    m_readable.reset();
    if (m_display) {
        wl_display_destroy_clients(m_display);
        wl_display_destroy(m_display);
    }
}

QList<quint32> FakeIdleCompositor::timeouts() const
{
    QList<quint32> result;
    for (const Notification& notification : notifications)
        result << notification.timeoutMs;
    return result;
}

void FakeIdleCompositor::makeIdle()
{
    for (const Notification& notification : notifications)
        ext_idle_notification_v1_send_idled(notification.resource);
    // Events sit in a buffer for each client until they are flushed.
    wl_display_flush_clients(m_display);
}

void FakeIdleCompositor::makeActive()
{
    for (const Notification& notification : notifications)
        ext_idle_notification_v1_send_resumed(notification.resource);
    wl_display_flush_clients(m_display);
}

void FakeIdleCompositor::dispatch()
{
    // A timeout of 0 handles what is ready and returns without blocking the Qt loop. The flush
    // then sends out what the requests produced.
    wl_event_loop_dispatch(wl_display_get_event_loop(m_display), 0);
    wl_display_flush_clients(m_display);
}
