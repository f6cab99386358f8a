#pragma once

#include "ui/layershell/LayerOverlayPanels.h"
#include "ui/overlay/OverlayPanel.h"
#include "ui/overlay/OverlayScreens.h"

#include <memory>

class LayerShellSession;
class QmlHost;
class QuickOverlayPanels;

// The rest windows as layer surfaces on the session's outputs while that session works, and as
// the windows of the given screens otherwise: where the compositor has no layer shell, or the
// connection to it broke, in which case the rest that is up moves to the windows at once.
class RestSurfaceChoice final : public OverlayScreens, public OverlayPanelFactory {
    Q_OBJECT

public:
    // The session may be null; everything given outlives this.
    RestSurfaceChoice(LayerShellSession* session, QmlHost& qml, OverlayScreens& screens,
                      QuickOverlayPanels& windows, QObject* parent = nullptr);

    QList<OverlayScreen> screens() const override;
    std::optional<int> primaryNumber() const override;
    std::unique_ptr<OverlayPanel> make(const OverlayScreen& screen, AppModel& model) override;

    bool usesLayers() const;

private:
    LayerShellSession* m_session;
    std::unique_ptr<LayerOverlayPanels> m_layers;
    OverlayScreens& m_screens;
    QuickOverlayPanels& m_windows;
};
