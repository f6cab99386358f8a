/*
 * Keeps a tray icon and its tooltip in step with the model. Signals from the model, its reminders
 * and the appearance, and a new panel, all lead to update(), which touches the tray only where the
 * result differs from what is shown. The icon's size comes by another path: eventFilter() queues
 * readPlacement(), which stores the geometry that pictureSize() works from.
 */
#include "ui/menu/MenuBarLabel.h"

#include "engine/AppModel.h"
#include "status/StatusTexts.h"
#include "ui/common/Appearance.h"
#include "ui/common/RingProgress.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {
// The side in logical pixels while the tray has given the icon no height.
constexpr int defaultTraySize = 22;
}

MenuBarLabel::MenuBarLabel(AppModel& model, const Appearance& appearance, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_appearance(appearance)
{
    for (auto signal :
         {&AppModel::tickChanged, &AppModel::stateChanged, &AppModel::languageChoiceChanged})
        connect(&m_model, signal, this, &MenuBarLabel::update);
    for (ReminderKind kind : allKinds)
        connect(&m_model.reminder(kind), &Reminder::enabledChanged, this, &MenuBarLabel::update);
    connect(&m_appearance, &Appearance::changed, this, &MenuBarLabel::update);
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    emit clicked(m_icon.geometry());
                else if (reason == QSystemTrayIcon::DoubleClick)
                    emit doubleClicked(m_icon.geometry());
            });
    // The icon's geometry is a round trip to the X server, so its side is read only when it can
    // have changed: when Qt shows, hides or resizes a widget. The only widgets here are the icon's
    // window in the tray and its tooltip.
    QCoreApplication::instance()->installEventFilter(this);
    // Gives the icon its picture and tooltip before show() is called.
    update();
}

bool MenuBarLabel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched->isWidgetType() &&
        (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize))
        QMetaObject::invokeMethod(this, &MenuBarLabel::readPlacement, Qt::QueuedConnection);
    return false;
}

void MenuBarLabel::readPlacement()
{
    const QRect geometry = m_icon.geometry();
    // Several events in a row may queue several reads; those that find the same geometry end here.
    if (geometry == m_placed)
        return;
    // Stored before update(), which takes the picture's size from it. An empty geometry brings
    // back the default size but isn't announced.
    m_placed = geometry;
    update();
    if (!geometry.isEmpty())
        emit placed(geometry);
}

void MenuBarLabel::setPanel(const TrayPanel& panel)
{
    if (panel == m_panel)
        return;
    m_panel = panel;
    update();
}

void MenuBarLabel::show()
{
    m_icon.show();
}

// A rest under way comes before the next one due. When paused, with both off or with neither of
// these, the fraction stays unset.
TrayPicture MenuBarLabel::pictureFor(const AppModel& model, const QColor& tint)
{
    TrayPicture picture{StatusTexts(model).menuSymbol(), tint, std::nullopt};
    if (!model.isPaused() && !model.bothOff()) {
        if (const auto resting = model.restingPriority())
            picture.fraction =
                ringProgress(model.restRemaining(*resting), model.restDuration(*resting));
        else if (const auto upcoming = model.upcomingPriority())
            picture.fraction =
                ringProgress(model.timeUntil(*upcoming), model.effectiveInterval(*upcoming));
    }
    return picture;
}

QString MenuBarLabel::toolTipFor(const AppModel& model)
{
    // The spoken label already holds the time the icon shows.
    return StatusTexts(model).menuAccessibilityLabel();
}

// In device pixels, rounded for fractional ratios: with no height known, a ratio of 1.25 makes
// 27.5, so 28.
int MenuBarLabel::pictureSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    return qRound((m_placed.height() > 0 ? m_placed.height() : defaultTraySize) * ratio);
}

void MenuBarLabel::update()
{
    const QColor tint = trayTint(panelIsDark(m_panel, qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                                             m_appearance.systemDark()));
    const TrayPicture picture = pictureFor(m_model, tint);
    const int size = pictureSize();
    // m_shown is empty before the first update, so it is tested before it is read. A new size
    // needs a new rendering even when the picture is the same.
    if (!m_shown || size != m_shownSize || picture.looksDifferentFrom(*m_shown, size)) {
        m_icon.setIcon(QIcon(QPixmap::fromImage(picture.render(size))));
        m_shown = picture;
        m_shownSize = size;
    }
    const QString toolTip = toolTipFor(m_model);
    // Compared with the last one set, so a tick that leaves the text as it was sends nothing to
    // the tray.
    if (toolTip != m_toolTip) {
        m_toolTip = toolTip;
        m_icon.setToolTip(toolTip);
    }
}
