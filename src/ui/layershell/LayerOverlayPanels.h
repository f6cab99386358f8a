#pragma once

#include "ui/overlay/OverlayPanel.h"

#include <vector>

class LayerShellSession;
class OffscreenRestView;
class QmlHost;
class QuickOverlayPanels;

// Rest windows as layer surfaces, one per output of the session, each showing the same rest
// view as the windows do, with the statuses those windows share. A view no longer needed is kept
// for the next rest.
class LayerOverlayPanels final : public OverlayPanelFactory {
public:
    // All three outlive the panels.
    LayerOverlayPanels(LayerShellSession& session, QmlHost& qml, QuickOverlayPanels& views);
    ~LayerOverlayPanels() override;
    LayerOverlayPanels(const LayerOverlayPanels&) = delete;
    LayerOverlayPanels& operator=(const LayerOverlayPanels&) = delete;

    std::unique_ptr<OverlayPanel> make(const OverlayScreen& screen, AppModel& model) override;
    void giveBack(std::unique_ptr<OffscreenRestView> view);

private:
    LayerShellSession& m_session;
    QmlHost& m_qml;
    QuickOverlayPanels& m_views;
    std::vector<std::unique_ptr<OffscreenRestView>> m_spare;
};
