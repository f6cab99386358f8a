#include "app/KovaniApp.h"

#include "app/AppLog.h"
#include "app/CommandLine.h"
#include "app/ControlService.h"
#include "app/ExitSignals.h"
#include "app/PortalRestShortcut.h"
#include "app/QtArguments.h"
#include "app/RestHotKey.h"
#include "app/SingleInstance.h"
#include "backgrounds/AerialPaths.h"
#include "engine/AppModel.h"
#include "ui/common/StartOnlyEnvironment.h"
#include "ui/menu/MenuBarLabel.h"
#include "ui/menu/MenuPanel.h"
#include "ui/menu/NoTrayNote.h"
#include "ui/settings/SettingsWindow.h"
#include "update/UpdateLookup.h"

#include <QApplication>
#include <QDBusConnection>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>

// Each statically linked QML module has to be named here, or its import fails at run time.
Q_IMPORT_QML_PLUGIN(Kovani_BackgroundsPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_MenuPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_OverlayPlugin)
Q_IMPORT_QML_PLUGIN(Kovani_SettingsPlugin)

namespace {

// On compositors with a layer shell the rest windows are surfaces Kovani draws itself, in
// software, so that their pixels can be copied; a renderer the user chose keeps the windows.
std::unique_ptr<LayerShellSession> openLayerShell(QmlHost& qml)
{
    auto session = LayerShellSession::open();
    if (!session)
        return nullptr;
    qml.drawInSoftware();
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software"))
        return nullptr;
    return session;
}

} // namespace

int KovaniApp::run(int argc, char** argv)
{
    if (const auto status = CommandLine::run(argc, argv, QStringLiteral(KOVANI_APP_ID)))
        return *status;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QtArguments arguments(argc, argv, environment);
    StartOnlyEnvironment startOnly;
    startOnly.setForRestWindows();
    // Qt's Wayland input method support crashes where the seat has no keyboard, and Kovani takes
    // no text that needs an input method.
    if (QtArguments::choosesWayland(arguments.list(), environment))
        startOnly.set("QT_IM_MODULE", "none");
    QApplication application(arguments.argc(), arguments.argv());
    startOnly.takeBack();
    QApplication::setApplicationName(QStringLiteral("Kovani"));
    QApplication::setApplicationVersion(QStringLiteral(KOVANI_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(KOVANI_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                            JsonSettingsStore::defaultPath());
    if (!instance.claim()) {
        if (instance.askToOpenPanel())
            return 0;
        qCCritical(appLog).noquote()
            << QStringLiteral("Kovani: cannot start: %1").arg(instance.failure());
        return 1;
    }
    KovaniApp app(instance);
    return QApplication::exec();
}

KovaniApp::KovaniApp(SingleInstance& instance)
    : m_store(JsonSettingsStore::defaultPath())
    , m_history(HistoryDatabase::defaultPath(), m_clock.now())
    , m_notifier(QDBusConnection::sessionBus())
    , m_sessionEvents(QDBusConnection::sessionBus(), QDBusConnection::systemBus())
    , m_loginItem(AutostartEntry::defaultConfigHome(), QCoreApplication::applicationFilePath())
    , m_backgrounds(Backgrounds::system(), m_network)
    , m_wallpaperKeys(m_backgrounds.wallpapers())
    , m_aerialPrefetch(m_backgrounds)
    , m_colorScheme(QDBusConnection::sessionBus(),
                    [this](std::optional<bool> dark) { m_appearance.setDesktopPreference(dark); })
    , m_qml(m_appearance)
    , m_overlayWindows(std::make_unique<QuickOverlayPanels>(
          m_qml, m_backgrounds,
          restWindowStyleFor(QGuiApplication::platformName(),
                             QProcessEnvironment::systemEnvironment()),
          QGuiApplication::platformName() == QLatin1String("xcb")))
    , m_layerShell(openLayerShell(m_qml))
    , m_restSurfaces(std::make_unique<RestSurfaceChoice>(m_layerShell.get(), m_qml, m_screens,
                                                         *m_overlayWindows))
    , m_overlays(*m_restSurfaces, *m_restSurfaces)
    , m_activity(QDBusConnection::sessionBus())
    , m_model({
          .clock = &m_clock,
          .store = &m_store,
          .languages = &m_languages,
          .notifier = &m_notifier,
          .notificationTexts = &m_notificationTexts,
          .sound = &m_sound,
          .panels = &m_overlays,
          .aerials = &m_aerialPrefetch,
          .wallpaperKeys = &m_wallpaperKeys,
          .systemEvents = &m_sessionEvents,
          .loginItem = &m_loginItem,
          .restLog = &m_history,
          .idleWatch = m_activity.idle(),
          .callWait = m_activity.call(),
          .screenShareWait = m_activity.screenSharing(),
          .fullScreenWait = m_activity.fullScreen(),
      })
    , m_updates(std::make_unique<UpdateLookup>())
    , m_trayPanel(QDBusConnection::sessionBus())
    , m_tray(std::make_unique<MenuBarLabel>(m_model, m_appearance))
    , m_settings(
          std::make_unique<SettingsWindow>(m_qml, m_model, m_updates, m_backgrounds, m_history))
    , m_panel(std::make_unique<MenuPanel>(m_qml, m_model, m_updates, m_history,
                                          [this] { m_settings->open(); }))
    , m_exitSignals(std::make_unique<ExitSignals>())
{
    m_appearance.follow(m_model);
    m_panel->attach(*m_tray);
    connect(&m_trayPanel, &TrayPanelFacts::changed, this, &KovaniApp::tellTrayItsPanel);
    connect(m_tray.get(), &MenuBarLabel::placed, &m_trayPanel, &TrayPanelFacts::setIconGeometry);
    // Plasma's theme changes with the colour scheme, which the desktop announces.
    connect(&m_appearance, &Appearance::changed, this, &KovaniApp::tellTrayItsPanel);
    tellTrayItsPanel();
    connect(&instance, &SingleInstance::openPanelRequested, this, &KovaniApp::openPanel);
    connect(m_exitSignals.get(), &ExitSignals::received, qApp, &QCoreApplication::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &KovaniApp::shutDown);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { m_model.persist(); });
    // The stored key was taken as it is while the catalog was being read: judge it now.
    connect(&m_backgrounds, &Backgrounds::aerialsChanged, this, [this] {
        m_model.setWallpaperKey(m_wallpaperKeys.normalized(m_model.wallpaperKey()));
    });
    m_backgrounds.readAerials(AerialPaths::system());
    m_tray->show();
    launch();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        showPanelWithoutTray(firstStartWithoutTray(m_store));
}

// Every window goes before the QML engine, and the engine before the application object.
KovaniApp::~KovaniApp()
{
    shutDown();
    m_overlays.hide();
    m_panel.reset();
    m_settings.reset();
    m_restSurfaces.reset();
    m_overlayWindows.reset();
    m_qml.release();
    m_control.reset();
    m_portalShortcut.reset();
    m_hotKey.reset();
    m_tray.reset();
}

void KovaniApp::launch()
{
    m_model.start();
    m_updates.check(false);
    m_hotKey = std::make_unique<RestHotKey>(m_model);
    m_hotKey->installAtLaunch();
    m_portalShortcut =
        std::make_unique<PortalRestShortcut>(m_model, *m_hotKey, QDBusConnection::sessionBus());
    m_portalShortcut->start();
    m_control = std::make_unique<ControlService>(
        m_model, ControlService::Actions{
                     .openPanel = [this] { openPanel(); },
                     .openSettings = [this] { m_settings->open(); },
                     // After the call's answer has gone out.
                     .quit =
                         [] {
                             QMetaObject::invokeMethod(qApp, &QCoreApplication::quit,
                                                       Qt::QueuedConnection);
                         },
                 });
    if (!m_control->publish(QDBusConnection::sessionBus(), QStringLiteral(KOVANI_APP_ID)))
        qCWarning(appLog, "Kovani is not on the session bus as " KOVANI_APP_ID
                          ": kovani VERB and desktop shortcuts cannot reach it");
}

// A rest open at start covers every screen and has the keyboard: the panel that stands in for the
// missing tray comes once it is over, as a window focused meanwhile would take the rest's keys.
void KovaniApp::showPanelWithoutTray(bool withNote)
{
    const auto resting = [this] {
        return std::any_of(allKinds.begin(), allKinds.end(),
                           [this](ReminderKind kind) { return m_model.isResting(kind); });
    };
    if (!resting()) {
        m_panel->showWithoutTray(withNote);
        return;
    }
    auto* waiting = new QObject(this);
    const auto showOnceRested = [this, withNote, waiting, resting] {
        if (resting())
            return;
        waiting->deleteLater();
        m_panel->showWithoutTray(withNote);
    };
    connect(&m_model, &AppModel::stateChanged, waiting, showOnceRested);
    connect(&m_model, &AppModel::tickChanged, waiting, showOnceRested);
}

void KovaniApp::tellTrayItsPanel()
{
    m_tray->setPanel(m_trayPanel.panel());
}

void KovaniApp::openPanel()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_panel->show(m_tray->geometry());
    else
        m_panel->showWithoutTray(false);
}

// The hot key goes first and the snapshot last, so what is stored is the state at quitting. No
// notification outlives the process.
void KovaniApp::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    if (m_hotKey)
        m_hotKey->uninstall();
    // A download still running leaves no staging file behind.
    m_backgrounds.playback().pauseDownload();
    m_notifier.withdrawAll();
    m_model.persist();
}
