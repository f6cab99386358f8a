/*
 * Passes requests for screens and panels on to one of two sources, and usesLayers() picks the
 * source anew at each call. Changes are relayed from the source in use. A lost connection is
 * announced too, so listeners that ask again get the other source.
 */
#include "ui/layershell/RestSurfaceChoice.h"

#include "ui/layershell/LayerShellSession.h"
#include "ui/overlay/QuickOverlayPanels.h"

RestSurfaceChoice::RestSurfaceChoice(LayerShellSession* session, QmlHost& qml,
                                     OverlayScreens& screens, QuickOverlayPanels& windows,
                                     QObject* parent)
    : OverlayScreens(parent)
    , m_session(session)
    , m_layers(session ? std::make_unique<LayerOverlayPanels>(*session, qml, windows) : nullptr)
    , m_screens(screens)
    , m_windows(windows)
{
    connect(&m_screens, &OverlayScreens::changed, this, [this] {
        if (!usesLayers())
            emit changed();
    });
    if (m_session) {
        connect(m_session, &LayerShellSession::outputsChanged, this, [this] {
            if (usesLayers())
                emit changed();
        });
        // This one has no usesLayers() check: the loss itself changes what screens() answers.
        connect(m_session, &LayerShellSession::connectionLost, this, &OverlayScreens::changed);
    }
}

bool RestSurfaceChoice::usesLayers() const
{
    return m_session && !m_session->lost();
}

QList<OverlayScreen> RestSurfaceChoice::screens() const
{
    if (!usesLayers())
        return m_screens.screens();
    QList<OverlayScreen> outputs;
    // The output's Wayland name serves as the screen's number.
    for (const LayerShellSession::Output* output : m_session->outputs())
        outputs << OverlayScreen{int(output->name), output->geometry, nullptr};
    return ordered(outputs);
}

// The keyboard goes to the first output from the left.
std::optional<int> RestSurfaceChoice::primaryNumber() const
{
    return usesLayers() ? std::nullopt : m_screens.primaryNumber();
}

std::unique_ptr<OverlayPanel> RestSurfaceChoice::make(const OverlayScreen& screen, AppModel& model)
{
    // m_layers is null only without a session, and then usesLayers() is false, so it can be
    // followed here.
    return usesLayers() ? m_layers->make(screen, model) : m_windows.make(screen, model);
}
