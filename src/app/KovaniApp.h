/*
 * Ties the parts of the running program together as members of one QObject, so that their
 * lifetimes follow from the order of declaration. Members are built from top to bottom and
 * destroyed from bottom to top, so a part that refers to another has to stand below it. Parts held
 * by value exist once the constructor's body runs; those behind unique_ptr are null until
 * something fills them.
 */
#pragma once

#include "app/ActivitySources.h"
#include "app/TrayPanelFacts.h"
#include "backgrounds/Backgrounds.h"
#include "backgrounds/CatalogAerialPrefetch.h"
#include "backgrounds/CatalogWallpaperKeys.h"
#include "engine/AppModel.h"
#include "engine/JsonSettingsStore.h"
#include "engine/SystemClock.h"
#include "engine/SystemLanguages.h"
#include "history/RestHistory.h"
#include "platform/autostart/AutostartEntry.h"
#include "platform/dbus/DBusNotifier.h"
#include "platform/dbus/DesktopColorScheme.h"
#include "platform/dbus/SessionEvents.h"
#include "platform/sound/ChimePlayer.h"
#include "status/RestNotificationTexts.h"
#include "ui/common/Appearance.h"
#include "ui/common/QmlHost.h"
#include "ui/layershell/LayerShellSession.h"
#include "ui/layershell/RestSurfaceChoice.h"
#include "ui/overlay/QuickOverlayPanels.h"
#include "ui/overlay/RestPanelController.h"
#include "ui/overlay/SystemScreens.h"
#include "update/UpdateCenter.h"

#include <QNetworkAccessManager>
#include <QObject>

#include <memory>

// A unique_ptr can hold a type that is only named, but deleting through it needs the full type, so
// the constructor and destructor have to be defined where these classes' headers are included.
class ControlService;
class ExitSignals;
class MenuBarLabel;
class MenuPanel;
class PortalRestShortcut;
class RestHotKey;
class SettingsWindow;
class SingleInstance;

// The process around the model: no main window and no taskbar entry, only the tray icon, its
// panel, the settings window and the rest overlays. It starts the engine at launch and writes
// the snapshot at exit, on Quit, at the end of the session and on SIGTERM, SIGINT and SIGHUP.
class KovaniApp : public QObject {
    Q_OBJECT

public:
    static int run(int argc, char** argv);

    explicit KovaniApp(SingleInstance& instance);
    ~KovaniApp() override;

private:
    void launch();
    void openPanel();
    void showPanelWithoutTray(bool withNote);
    void shutDown();
    void tellTrayItsPanel();

    SystemClock m_clock;
    JsonSettingsStore m_store;
    RestHistory m_history;
    SystemLanguages m_languages;
    ChimePlayer m_sound;
    DBusNotifier m_notifier;
    RestNotificationTexts m_notificationTexts;
    SessionEvents m_sessionEvents;
    AutostartEntry m_loginItem;
    QNetworkAccessManager m_network;
    Backgrounds m_backgrounds;
    CatalogWallpaperKeys m_wallpaperKeys;
    CatalogAerialPrefetch m_aerialPrefetch;
    Appearance m_appearance;
    DesktopColorScheme m_colorScheme;
    SystemScreens m_screens;
    QmlHost m_qml;
    std::unique_ptr<QuickOverlayPanels> m_overlayWindows;
    std::unique_ptr<LayerShellSession> m_layerShell;
    std::unique_ptr<RestSurfaceChoice> m_restSurfaces;
    RestPanelController m_overlays;
    ActivitySources m_activity;
    AppModel m_model;
    UpdateCenter m_updates;
    TrayPanelFacts m_trayPanel;
    std::unique_ptr<MenuBarLabel> m_tray;
    std::unique_ptr<SettingsWindow> m_settings;
    std::unique_ptr<MenuPanel> m_panel;
    // Its callbacks capture the model by reference, so it has to go before m_model does.
    std::unique_ptr<RestHotKey> m_hotKey;
    // Keeps references to both the model and *m_hotKey, so it is destroyed ahead of them;
    // replacing m_hotKey while this exists would leave it a dangling reference.
    std::unique_ptr<PortalRestShortcut> m_portalShortcut;
    std::unique_ptr<ControlService> m_control;
    std::unique_ptr<ExitSignals> m_exitSignals;
    bool m_shutDown = false;
};
