#pragma once

#include "engine/RestShortcutState.h"
#include "platform/hotkey/PortalShortcuts.h"

#include <QObject>

class AppModel;
class RestHotKey;

// The rest shortcut through the desktop portal where the session offers global shortcuts (on
// Wayland the only way a program gets one); the X11 grab then stands aside, and comes back if
// the portal leaves the bus.
class PortalRestShortcut : public QObject {
    Q_OBJECT

public:
    PortalRestShortcut(AppModel& model, RestHotKey& grab, QDBusConnection bus,
                       QObject* parent = nullptr);

    // Asks the portal; until it answers, and where it offers nothing, the grab serves.
    void start();
    bool inUse() const { return m_inUse; }

private:
    void takeOver();
    void bindChord();
    void report(RestShortcutState state);

    AppModel& m_model;
    RestHotKey& m_grab;
    PortalShortcuts m_portal;
    RestShortcutState m_state = RestShortcutState::waiting;
    bool m_inUse = false;
};
