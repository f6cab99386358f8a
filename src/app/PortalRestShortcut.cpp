#include "app/PortalRestShortcut.h"

#include "app/RestHotKey.h"
#include "engine/AppModel.h"
#include "ui/common/KeyChordText.h"

PortalRestShortcut::PortalRestShortcut(AppModel& model, RestHotKey& grab, QDBusConnection bus,
                                       QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_grab(grab)
    , m_portal(std::move(bus))
{
    connect(&m_portal, &PortalShortcuts::offered, this, [this](bool available) {
        if (available)
            takeOver();
    });
    connect(&m_portal, &PortalShortcuts::bound, this, [this](bool registered) {
        // A refusal is the user's or the desktop's answer: binding `kovani rest` is left.
        report(registered ? RestShortcutState::working : RestShortcutState::unsupported);
    });
    connect(&m_portal, &PortalShortcuts::activated, &m_model, &AppModel::beginQuickRest,
            Qt::QueuedConnection);
    connect(&m_portal, &PortalShortcuts::lost, this, [this] {
        m_inUse = false;
        m_grab.installAtLaunch();
        // The grab may report nothing new, having stood aside in the state it ends in now.
        m_model.setRestShortcutState(m_grab.state());
    });
    connect(&m_model, &AppModel::restShortcutChanged, this, [this] {
        if (m_inUse)
            bindChord();
    });
    // Connected after the grab's own report to the model, so that while the portal serves,
    // what the model hears is the portal's state.
    connect(&m_grab, &RestHotKey::stateChanged, this, [this] {
        if (m_inUse)
            m_model.setRestShortcutState(m_state);
    });
}

void PortalRestShortcut::start()
{
    m_portal.probe();
}

void PortalRestShortcut::takeOver()
{
    m_inUse = true;
    m_grab.uninstall();
    // The grab's own reinstall at launch may still be queued.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_inUse)
                m_grab.uninstall();
        },
        Qt::QueuedConnection);
    bindChord();
}

void PortalRestShortcut::bindChord()
{
    const auto chord = KeyChordText::fromSetting(m_model.restShortcut());
    if (!chord) {
        m_portal.close();
        report(RestShortcutState::off);
        return;
    }
    report(RestShortcutState::waiting);
    m_portal.bind(chord);
}

void PortalRestShortcut::report(RestShortcutState state)
{
    m_state = state;
    m_model.setRestShortcutState(state);
}
