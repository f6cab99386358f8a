#include "ui/settings/SettingsWindow.h"

#include "backgrounds/Backgrounds.h"
#include "engine/AppModel.h"
#include "ui/common/DesktopAppearance.h"
#include "ui/common/QmlHost.h"
#include "update/UpdateCenter.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

SettingsWindow::SettingsWindow(AppModel& model, UpdateCenter& updates, Backgrounds& backgrounds,
                               QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_updates(updates)
    , m_backgrounds(backgrounds)
{}

SettingsWindow::~SettingsWindow()
{
    delete m_window;
}

QWindow* SettingsWindow::find()
{
    const QString identifier = QLatin1String(DesktopAppearance::settingsIdentifier);
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->objectName() == identifier || window->title() == QStringLiteral("岚舟设置") ||
            window->title() == QStringLiteral("Kovani Settings"))
            return window;
    }
    return nullptr;
}

void SettingsWindow::open()
{
    if (QWindow* existing = find()) {
        present(*existing);
        return;
    }
    make();
    if (m_window)
        m_window->show();
    // The window system may not have mapped the new window yet; ask again once it has had a turn.
    QTimer::singleShot(0, this, [] {
        if (QWindow* window = find())
            present(*window);
    });
}

// Without an application-wide activation on this platform, activating the window stands for it.
void SettingsWindow::present(QWindow& window)
{
    window.show();
    window.raise();
    window.requestActivate();
}

void SettingsWindow::make()
{
    m_window = QmlHost::instance().createWindow(
        QStringLiteral("qrc:/Kovani/Settings/SettingsView.qml"),
        {{QStringLiteral("model"), QVariant::fromValue(&m_model)},
         {QStringLiteral("updates"), QVariant::fromValue(&m_updates)},
         {QStringLiteral("backgrounds"), QVariant::fromValue(&m_backgrounds)}});
    if (!m_window)
        return;
    m_window->setObjectName(QLatin1String(DesktopAppearance::settingsIdentifier));
    connect(m_window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            shown();
    });
}

void SettingsWindow::shown()
{
    m_model.refreshSystemStatus();
    m_model.retitleSettings();
    m_model.applyTheme();
}
