#include "ui/menu/MenuPanel.h"

#include "engine/AppModel.h"
#include "history/RestHistory.h"
#include "ui/common/QmlHost.h"
#include "ui/menu/MenuBarLabel.h"
#include "ui/menu/PanelPlacement.h"
#include "ui/menu/TrayMenu.h"
#include "update/UpdateCenter.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

namespace {
// A click on the icon that took the focus from the open panel closes it rather than reopening.
constexpr int reopenGuardMs = 300;
// Qt's largest window side, its maximum size where none is set.
constexpr int largestSide = (1 << 24) - 1;

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
} // namespace

MenuPanel::MenuPanel(QmlHost& qml, AppModel& model, UpdateCenter& updates, RestHistory& history,
                     std::function<void()> openSettings, QObject* parent)
    : QObject(parent)
    , m_qml(qml)
    , m_model(model)
    , m_updates(updates)
    , m_history(history)
    , m_openSettings(std::move(openSettings))
{
    connect(&m_model, &AppModel::stateChanged, this, &MenuPanel::followRests);
    connect(&m_model, &AppModel::tickChanged, this, &MenuPanel::followRests);
}

MenuPanel::~MenuPanel()
{
    delete m_window;
}

void MenuPanel::attach(MenuBarLabel& label)
{
    // A double click comes after the click that opened the panel; it must not close it again.
    connect(&label, &MenuBarLabel::clicked, this, &MenuPanel::toggle);
    connect(&label, &MenuBarLabel::doubleClicked, this, &MenuPanel::show);
    if (!m_trayMenu)
        m_trayMenu = std::make_unique<TrayMenu>(m_model, *this);
    label.icon().setContextMenu(&m_trayMenu->menu());
}

void MenuPanel::toggle(const QRect& icon)
{
    if (isVisible()) {
        hide();
        return;
    }
    // The timer is invalid until the first hide, so the first click opens the panel. A click 120
    // ms after a hide is dropped; one at 400 ms opens it again.
    if (m_sinceHidden.isValid() && m_sinceHidden.elapsed() < reopenGuardMs)
        return;
    show(icon);
}

void MenuPanel::show(const QRect& icon)
{
    ensureWindow();
    if (!m_window)
        return;
    setWithoutTray(false);
    // Live first: the texts it then shows decide its height, and so where it goes.
    m_window->setProperty("live", true);
    m_icon = icon.isEmpty() ? QRect(QCursor::pos(), QSize(1, 1)) : icon;
    placeBeside(m_icon);
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void MenuPanel::showWithoutTray(bool withNote)
{
    ensureWindow();
    if (!m_window)
        return;
    setWithoutTray(true);
    if (m_noTrayNote != withNote) {
        m_noTrayNote = withNote;
        emit noTrayNoteChanged();
    }
    m_window->setProperty("live", true);
    fixSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), m_window->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_window->setScreen(screen);
        m_window->setPosition(frame.topLeft());
    }
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

// A panel left open under a rest cannot be seen: it stops following the model, and redrawing its
// countdowns every second, until the rest is over.
void MenuPanel::followRests()
{
    if (!isVisible())
        return;
    const bool live = std::none_of(allKinds.begin(), allKinds.end(),
                                   [this](ReminderKind kind) { return m_model.isResting(kind); });
    if (m_window->property("live").toBool() != live)
        m_window->setProperty("live", live);
}

void MenuPanel::setWithoutTray(bool on)
{
    if (m_withoutTray == on)
        return;
    m_withoutTray = on;
    m_window->setFlags(on ? Qt::Dialog : m_panelFlags);
    if (!on && m_noTrayNote) {
        m_noTrayNote = false;
        emit noTrayNoteChanged();
    }
}

void MenuPanel::hide()
{
    // Losing the focus while hiding can call this again; the test makes that second call return at
    // once and leaves the timer alone.
    if (!isVisible())
        return;
    m_window->hide();
    m_window->setProperty("live", false);
    m_sinceHidden.start();
}

bool MenuPanel::isVisible() const
{
    return m_window && m_window->isVisible();
}

void MenuPanel::ensureWindow()
{
    if (m_window)
        return;
    m_window = m_qml.createWindow(QStringLiteral("qrc:/Kovani/Menu/MenuContentView.qml"),
                                  {{QStringLiteral("model"), QVariant::fromValue(&m_model)},
                                   {QStringLiteral("panel"), QVariant::fromValue(this)},
                                   {QStringLiteral("updates"), QVariant::fromValue(&m_updates)},
                                   {QStringLiteral("history"), QVariant::fromValue(&m_history)}});
    if (!m_window)
        return;
    // The panel grows and shrinks with its content; it stays beside the icon.
    connect(m_window, &QWindow::heightChanged, this, [this] {
        if (isVisible() && !m_withoutTray)
            placeBeside(m_icon);
    });
    connect(m_window, &QWindow::activeChanged, this, [this] {
        if (m_window && !m_window->isActive() && !m_withoutTray)
            hide();
    });
    m_panelFlags = m_window->flags();
    // Held to a fixed size, the window follows its content only when told to.
    const QMetaObject* window = m_window->metaObject();
    connect(m_window, window->property(window->indexOfProperty("contentHeight")).notifySignal(),
            this, metaObject()->method(metaObject()->indexOfSlot("followContent()")));
}

void MenuPanel::followContent()
{
    if (isVisible() && holdsFixedSize())
        fixSize();
}

void MenuPanel::placeBeside(const QRect& icon)
{
    fixSize();
    QScreen* screen = QGuiApplication::screenAt(icon.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_window->setScreen(screen);
    m_window->setPosition(panelPosition(icon, m_window->size(), screen->availableGeometry()));
}

// A Wayland client cannot place its window, and a tiling window manager would give an ordinary
// one half the screen. A fixed size makes tiling compositors and window managers float it; Qt and
// the window manager then keep it to that size, so it is set anew when the content asks.
bool MenuPanel::holdsFixedSize() const
{
    return m_withoutTray || onWayland();
}

void MenuPanel::fixSize()
{
    m_window->setMinimumSize(QSize());
    m_window->setMaximumSize(QSize(largestSide, largestSide));
    if (!holdsFixedSize())
        return;
    const QSize wanted(m_window->width(), m_window->property("contentHeight").toInt());
    m_window->resize(wanted);
    m_window->setMinimumSize(wanted);
    m_window->setMaximumSize(wanted);
}

void MenuPanel::pause(int minutes)
{
    m_model.pause(minutes);
}

void MenuPanel::resume()
{
    m_model.resume();
}

void MenuPanel::openSettings()
{
    hide();
    // Calling an empty std::function would throw.
    if (m_openSettings)
        m_openSettings();
}

// A member, not static: QML calls it on the panel, and moc invokes no static method.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
void MenuPanel::quit()
{
    QCoreApplication::quit();
}
