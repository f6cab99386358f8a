/*
 * Builds the settings window from QML on the first open() and reuses it afterwards. make() hands
 * the model objects to the view, fits the window to the screen and connects its signals; open()
 * then shows it and present() brings it forward. Becoming visible triggers a refresh of the system
 * status, and a language change a new title.
 */
#include "ui/settings/SettingsWindow.h"

#include "backgrounds/Backgrounds.h"
#include "engine/AppModel.h"
#include "history/RestHistory.h"
#include "status/DisplayNames.h"
#include "ui/common/QmlHost.h"
#include "update/UpdateCenter.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

SettingsWindow::SettingsWindow(QmlHost& qml, AppModel& model, UpdateCenter& updates,
                               Backgrounds& backgrounds, RestHistory& history, QObject* parent)
    : QObject(parent)
    , m_qml(qml)
    , m_model(model)
    , m_updates(updates)
    , m_backgrounds(backgrounds)
    , m_history(history)
{}

SettingsWindow::~SettingsWindow()
{
    // The QPointer reads null if the window has already been destroyed, and deleting null does
    // nothing.
    delete m_window;
}

void SettingsWindow::open()
{
    if (m_window) {
        present(*m_window);
        return;
    }
    make();
    // The pointer stays null when creation fails, so the next open() tries again.
    if (!m_window)
        return;
    m_window->show();
    // The window system may not have mapped the new window yet; ask again once it has had a turn.
    QTimer::singleShot(0, m_window, [this] { present(*m_window); });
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
    m_window =
        m_qml.createWindow(QStringLiteral("qrc:/Kovani/Settings/SettingsView.qml"),
                           {{QStringLiteral("model"), QVariant::fromValue(&m_model)},
                            {QStringLiteral("updates"), QVariant::fromValue(&m_updates)},
                            {QStringLiteral("backgrounds"), QVariant::fromValue(&m_backgrounds)},
                            {QStringLiteral("history"), QVariant::fromValue(&m_history)}});
    if (!m_window)
        return;
    m_window->setObjectName(QLatin1String(identifier));
    if (const QScreen* screen = m_window->screen()) {
        const Fit fit =
            fitted(m_window->size(), m_window->minimumSize(), screen->availableGeometry());
        m_window->setMinimumSize(fit.minimum);
        m_window->resize(fit.size);
    }
    retitle();
    // The window is the context object, so the connection ends with it and retitle() never runs on
    // a null m_window.
    connect(&m_model, &AppModel::languageChoiceChanged, m_window, [this] { retitle(); });
    connect(m_window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            shown();
    });
}

SettingsWindow::Fit SettingsWindow::fitted(const QSize& wanted, const QSize& minimum,
                                           const QRect& available)
{
    // A free area of 1366x728 leaves room for 1318x680. A wanted 900x760 with a minimum of 700x700
    // then gives a size of 900x680 and a minimum of 700x680. The floor of 1x1 keeps the room
    // positive on a tiny screen.
    const QSize room =
        (available.size() - QSize(frameAllowance, frameAllowance)).expandedTo(QSize(1, 1));
    const QSize least = minimum.boundedTo(room);
    return {wanted.boundedTo(room).expandedTo(least), least};
}

void SettingsWindow::shown()
{
    m_model.refreshSystemStatus();
}

void SettingsWindow::retitle()
{
    m_window->setTitle(settingsTitle(m_model.language()));
}
