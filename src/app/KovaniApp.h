#pragma once

#include "backgrounds/CatalogWallpaperKeys.h"
#include "engine/JsonSettingsStore.h"
#include "engine/SystemClock.h"
#include "engine/SystemLanguages.h"
#include "platform/sound/ChimePlayer.h"
#include "ui/common/DesktopAppearance.h"

#include <QObject>

#include <memory>

class AppModel;
class ExitSignals;
class MenuBarLabel;
class MenuPanel;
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
    void shutDown();

    SystemClock m_clock;
    JsonSettingsStore m_store;
    SystemLanguages m_languages;
    ChimePlayer m_sound;
    CatalogWallpaperKeys m_wallpaperKeys;
    DesktopAppearance m_windows;
    AppModel& m_model;
    std::unique_ptr<MenuBarLabel> m_tray;
    std::unique_ptr<SettingsWindow> m_settings;
    std::unique_ptr<MenuPanel> m_panel;
    std::unique_ptr<RestHotKey> m_hotKey;
    std::unique_ptr<ExitSignals> m_exitSignals;
    bool m_shutDown = false;
};
