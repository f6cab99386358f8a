#pragma once

#include "engine/WaitCondition.h"
#include "platform/activity/PipeWireNodes.h"

#include <functional>

// A wait that applies while some running node of the PipeWire graph matches its rule: a call
// while a program captures from a microphone or camera, sharing the screen while a screen cast
// runs. Unavailable while PipeWire does not run.
class PipeWireWait final : public WaitCondition {
    Q_OBJECT

public:
    using Rule = std::function<bool(const PipeWireNode&)>;

    PipeWireWait(const PipeWireNodes& graph, Rule rule, UnavailableReason reasonWithout,
                 QObject* parent = nullptr);

    bool isAvailable() const override { return m_graph.isConnected(); }
    UnavailableReason unavailableReason() const override;
    bool isActive() const override { return m_active; }

    // Another program records sound, or a camera runs. Sound counts by the recording streams,
    // not by the sources they read: a source also runs for a level meter, and the meter's
    // stream says what it is. A camera is a video source made by a device; other video sources
    // are programs' screen casts. Programs reading pictures are left out: they may be reading a
    // screen cast, and a camera they read runs as well.
    static bool isCapture(const PipeWireNode& node, qint64 ownProcess);
    // A program or the compositor gives out a picture of the screen. The portal's back ends
    // offer it as a video source of their own (xdg-desktop-portal-wlr) or as a video output
    // stream (GNOME's and KDE's compositors).
    static bool isScreenCast(const PipeWireNode& node);

private:
    void update();

    const PipeWireNodes& m_graph;
    Rule m_rule;
    UnavailableReason m_reasonWithout;
    bool m_active = false;
};
