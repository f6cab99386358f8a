#pragma once

#include "engine/WaitCondition.h"

#include <QtGlobal>

struct pa_context;
struct pa_threaded_mainloop;

// A call as the PulseAudio server sees it: another program records from a source and has not
// corked its stream. Followed through the server's events on a thread of libpulse's own, so
// nothing waits on the GUI thread; it works against PulseAudio and PipeWire's PulseAudio server
// alike. Unavailable when no server answers, or once it has gone.
class PulseCaptureWait final : public WaitCondition {
    Q_OBJECT

public:
    explicit PulseCaptureWait(QObject* parent = nullptr);
    ~PulseCaptureWait() override;
    PulseCaptureWait(const PulseCaptureWait&) = delete;
    PulseCaptureWait& operator=(const PulseCaptureWait&) = delete;

    bool isAvailable() const override { return m_available; }
    UnavailableReason unavailableReason() const override { return m_reason; }
    bool isActive() const override { return m_available && m_active; }

private:
    friend struct PulseCaptureEvents;

    // On the GUI thread, from what the libpulse thread learnt.
    void setAvailable(bool available);
    void setActive(bool active);

    // On the libpulse thread.
    void listStreams();

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    qint64 m_ownProcess;
    bool m_available = false;
    bool m_active = false;
    UnavailableReason m_reason = UnavailableReason::none;
    // The libpulse thread's own: a listing is under way, and another is wanted after it.
    bool m_listing = false;
    bool m_listAgain = false;
    bool m_listFoundCapture = false;
};
