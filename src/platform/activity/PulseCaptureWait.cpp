/*
 * Follows the sound server's recording streams on a libpulse thread and hands the outcome to the
 * object's own thread. Once the context is ready it subscribes to stream changes and lists the
 * streams; each change event asks for a new listing, and the end of a listing posts whether a
 * capture was found. The listing flags stay on the libpulse thread, while the available and active
 * flags change only through queued calls.
 */
#include "platform/activity/PulseCaptureWait.h"

#include <QCoreApplication>

#include <pulse/pulseaudio.h>

struct PulseCaptureEvents {
    static void contextState(pa_context* context, void* data)
    {
        auto* wait = static_cast<PulseCaptureWait*>(data);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            // Subscribed before the first listing, so a stream that starts in between raises an
            // event instead of going unnoticed.
            pa_context_set_subscribe_callback(context, subscription, wait);
            if (pa_operation* operation = pa_context_subscribe(
                    context, PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT, nullptr, nullptr))
                pa_operation_unref(operation);
            wait->listStreams();
            post(wait, [wait] { wait->setAvailable(true); });
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            post(wait, [wait] { wait->setAvailable(false); });
            break;
        default:
            break;
        }
    }

    static void subscription(pa_context* /*context*/, pa_subscription_event_type_t type,
                             uint32_t /*index*/, void* data)
    {
        if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT)
            static_cast<PulseCaptureWait*>(data)->listStreams();
    }

    static void streamInfo(pa_context* /*context*/, const pa_source_output_info* info, int last,
                           void* data)
    {
        auto* wait = static_cast<PulseCaptureWait*>(data);
        if (last == 0) {
            const char* process = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
            // A stream without a process id gets 0, which is not our own id, so it counts as
            // another program's.
            const qint64 processId = process ? QByteArray(process).toLongLong() : 0;
            if (info->corked == 0 && processId != wait->m_ownProcess)
                wait->m_listFoundCapture = true;
            return;
        }
        // The end of the list, or an error that ended it.
        wait->m_listing = false;
        // Copied by value, because another listing may reset the flag before the queued call runs.
        const bool active = wait->m_listFoundCapture;
        post(wait, [wait, active] { wait->setActive(active); });
        if (wait->m_listAgain)
            wait->listStreams();
    }

    template <typename Call>
    static void post(PulseCaptureWait* wait, Call call)
    {
        QMetaObject::invokeMethod(wait, std::move(call), Qt::QueuedConnection);
    }
};

PulseCaptureWait::PulseCaptureWait(QObject* parent)
    : WaitCondition(parent)
    , m_ownProcess(QCoreApplication::applicationPid())
{
    m_loop = pa_threaded_mainloop_new();
    if (m_loop) {
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Kovani");
        m_context =
            pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), nullptr, props);
        pa_proplist_free(props);
    }
    // Connected before the thread runs, so no lock is needed yet. A server that is not there
    // is refused at once or reported through the state callback.
    if (m_context) {
        pa_context_set_state_callback(m_context, PulseCaptureEvents::contextState, this);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0 &&
            pa_threaded_mainloop_start(m_loop) == 0)
            return;
    }
    // Queued, so whoever creates the object can connect to its signals first.
    QMetaObject::invokeMethod(
        this, [this] { setAvailable(false); }, Qt::QueuedConnection);
}

PulseCaptureWait::~PulseCaptureWait()
{
    // Stopping waits for the thread to end, so the rest needs no lock. The state callback is
    // cleared before the disconnect, which would otherwise report the terminated state to this
    // object.
    if (m_loop)
        pa_threaded_mainloop_stop(m_loop);
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    if (m_loop)
        pa_threaded_mainloop_free(m_loop);
}

void PulseCaptureWait::listStreams()
{
    // Events during a listing collapse into one: three of them set the same flag, and streamInfo()
    // starts a single new listing at the end.
    if (m_listing) {
        m_listAgain = true;
        return;
    }
    m_listAgain = false;
    m_listFoundCapture = false;
    pa_operation* operation =
        pa_context_get_source_output_info_list(m_context, PulseCaptureEvents::streamInfo, this);
    if (!operation)
        return;
    m_listing = true;
    pa_operation_unref(operation);
}

void PulseCaptureWait::setAvailable(bool available)
{
    const UnavailableReason reason =
        available ? UnavailableReason::none : UnavailableReason::noSoundServer;
    // The reason is compared too: it starts as none while m_available is false, so a first failure
    // is still announced.
    if (available == m_available && reason == m_reason)
        return;
    const bool wasActive = isActive();
    m_available = available;
    m_reason = reason;
    emit availabilityChanged();
    if (wasActive != isActive())
        emit activeChanged();
}

void PulseCaptureWait::setActive(bool active)
{
    // Compared through isActive(), which also needs m_available, so a change while unavailable
    // emits nothing.
    const bool wasActive = isActive();
    m_active = active;
    if (wasActive != isActive())
        emit activeChanged();
}
