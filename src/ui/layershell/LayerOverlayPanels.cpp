/*
 * Makes a layer surface panel around a rest view, taking a spare view first and loading the QML
 * only when there is none. Each panel hands its view back through giveBack() as it is destroyed,
 * so the panels must go before this factory does.
 */
#include "ui/layershell/LayerOverlayPanels.h"

#include "ui/common/QmlHost.h"
#include "ui/layershell/LayerOverlay.h"
#include "ui/layershell/OffscreenRestView.h"
#include "ui/overlay/QuickOverlayPanels.h"

#include <QQuickItem>

LayerOverlayPanels::LayerOverlayPanels(LayerShellSession& session, QmlHost& qml,
                                       QuickOverlayPanels& views)
    : m_session(session)
    , m_qml(qml)
    , m_views(views)
{}

// Defined here because destroying the spare views needs their full type, which the header only
// declares.
LayerOverlayPanels::~LayerOverlayPanels() = default;

std::unique_ptr<OverlayPanel> LayerOverlayPanels::make(const OverlayScreen& screen, AppModel& model)
{
    if (!m_spare.empty()) {
        auto view = std::move(m_spare.back());
        m_spare.pop_back();
        return std::make_unique<LayerOverlay>(m_session, *this, m_views, screen, std::move(view));
    }
    QObject* view = m_qml.create(QStringLiteral("qrc:/Kovani/Overlay/RestStage.qml"),
                                 m_views.viewProperties(model));
    auto* item = qobject_cast<QQuickItem*>(view);
    // A view that failed to load and a root object that is no item both end here; deleting null
    // does nothing.
    if (!item) {
        delete view;
        return nullptr;
    }
    return std::make_unique<LayerOverlay>(m_session, *this, m_views, screen,
                                          std::make_unique<OffscreenRestView>(item));
}

void LayerOverlayPanels::giveBack(std::unique_ptr<OffscreenRestView> view)
{
    m_spare.push_back(std::move(view));
}
