/*
 * Lends QML rest windows to panels and takes them back. make() wraps a spare or a new window in a
 * panel; the panel shows, hides and focuses it through its owner, and its destructor passes the
 * window to giveBack(), which hides it and keeps it as a spare. The views share one set of
 * statuses, live while at least one view is in the shown set. Panels refer back to their owner, so
 * they must be destroyed before it.
 */
#include "ui/overlay/QuickOverlayPanels.h"

#include "backgrounds/Backgrounds.h"
#include "engine/AppModel.h"
#include "ui/common/QmlHost.h"
#include "ui/overlay/KeyboardRequest.h"
#include "ui/overlay/WallpaperImageProvider.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace {

class QuickOverlayPanel final : public OverlayPanel {
public:
    QuickOverlayPanel(QuickOverlayPanels& owner, QQuickWindow* window, const OverlayScreen& screen)
        : m_owner(owner)
        , m_window(window)
        , m_number(screen.number)
    {
        if (screen.screen)
            m_window->setScreen(screen.screen);
        setGeometry(screen.geometry);
    }
    ~QuickOverlayPanel() override { m_owner.giveBack(m_window); }

    int screenNumber() const override { return m_number; }
    QRect geometry() const override { return m_window ? m_window->geometry() : QRect(); }
    // A hidden window lays its content out only once shown: sized now, its background loads at
    // the size it will have, before it shows.
    void setGeometry(const QRect& geometry) override
    {
        if (!m_window)
            return;
        m_window->setGeometry(geometry);
        m_window->contentItem()->setSize(geometry.size());
    }
    bool isVisible() const override { return m_window && m_window->isVisible(); }
    void prepare() override
    {
        // Only marks the view live; the window itself stays hidden until present().
        if (m_window && !m_window->isVisible())
            m_owner.setShown(m_window, true);
    }
    bool isReady() const override
    {
        // A window that is gone counts as ready, so that it cannot hold up the other panels.
        return !m_window || m_window->property("backgroundReady").toBool();
    }
    void present() override
    {
        if (!m_window)
            return;
        if (!m_window->isVisible()) {
            m_owner.setShown(m_window, true);
            // The window's screen is set before it shows: that is the output it fills.
            if (m_owner.style() == RestWindowStyle::fullScreen)
                m_window->showFullScreen();
            else
                m_window->show();
            // A window kept from an earlier rest draws its new content at once.
            m_window->update();
        }
        // Done for a window already up as well, so a repeated call lifts it over windows raised
        // since.
        m_window->raise();
    }
    void hide() override
    {
        if (!m_window)
            return;
        // This lets go of the keyboard hold before the window hides, so the focus lost by hiding
        // is not asked for again.
        m_owner.setShown(m_window, false);
        m_window->hide();
    }
    void activate() override
    {
        if (m_window)
            m_owner.giveKeyboard(m_window);
    }

private:
    QuickOverlayPanels& m_owner;
    // Guarded, as the window can be deleted while the panel lives; the methods test it before use.
    QPointer<QQuickWindow> m_window;
    int m_number;
};

} // namespace

QuickOverlayPanels::QuickOverlayPanels(QmlHost& qml, Backgrounds& backgrounds,
                                       RestWindowStyle style, bool keepsKeyboard)
    : m_qml(qml)
    , m_backgrounds(backgrounds)
    , m_style(style)
    , m_keepsKeyboard(keepsKeyboard)
{}

QuickOverlayPanels::~QuickOverlayPanels()
{
    // Windows still lent to panels are not in this list. A spare deleted elsewhere reads as null,
    // and deleting null does nothing.
    for (const QPointer<QQuickWindow>& window : std::as_const(m_spare))
        delete window;
}

std::unique_ptr<OverlayPanel> QuickOverlayPanels::make(const OverlayScreen& screen, AppModel& model)
{
    QQuickWindow* window = nullptr;
    // Spares deleted meanwhile read as null and are dropped: from a list of a window and then a
    // null, the first pass takes the null and the second the window.
    while (!window && !m_spare.isEmpty())
        window = m_spare.takeLast();
    if (!window) {
        window = m_qml.createWindow(QStringLiteral("qrc:/Kovani/Overlay/RestOverlayView.qml"),
                                    viewProperties(model));
        if (!window)
            return nullptr;
        window->setFlags(m_style == RestWindowStyle::fullScreen ? fullScreenFlags : flags);
    }
    return std::make_unique<QuickOverlayPanel>(*this, window, screen);
}

QVariantMap QuickOverlayPanels::viewProperties(AppModel& model)
{
    QQmlEngine& engine = m_qml.engine();
    // Added once per engine, though this runs for each new view; the engine owns the provider from
    // then on.
    if (!engine.imageProvider(WallpaperImageProvider::providerId))
        engine.addImageProvider(WallpaperImageProvider::providerId, new WallpaperImageProvider);
    Statuses& statuses = statusesFor(model);
    return {{QStringLiteral("overlayStatus"), QVariant::fromValue(&statuses.overlay)},
            {QStringLiteral("eyesStatus"), QVariant::fromValue(&statuses.eyes)},
            {QStringLiteral("standStatus"), QVariant::fromValue(&statuses.stand)},
            {QStringLiteral("backgrounds"), QVariant::fromValue(&m_backgrounds)}};
}

QuickOverlayPanels::Statuses& QuickOverlayPanels::statusesFor(AppModel& model)
{
    // Built once and bound to the model of the first call; later calls get the same set, whatever
    // model they pass.
    if (!m_statuses) {
        m_statuses = std::make_unique<Statuses>(m_backgrounds);
        m_statuses->eyes.setKind(ReminderKind::eyes);
        m_statuses->stand.setKind(ReminderKind::stand);
        for (ModelStatus* status : m_statuses->all()) {
            status->setLive(false);
            status->setModel(&model);
        }
    }
    return *m_statuses;
}

void QuickOverlayPanels::setShown(QQuickWindow* window, bool shown)
{
    // The hold stays when it is on another window, as release() compares the two first.
    if (!shown)
        m_keyboard.release(window);
    setLive(window, shown);
}

// The statuses go live before the first view shows, so it draws the rest as it is now.
void QuickOverlayPanels::setLive(QObject* view, bool live)
{
    if (live)
        m_shown.insert(view);
    else
        m_shown.remove(view);
    view->setProperty("live", live);
    if (!m_statuses)
        return;
    // With two views shown, hiding one leaves an entry in the set and the statuses stay live;
    // hiding the second empties it and stops them.
    for (ModelStatus* status : m_statuses->all())
        status->setLive(!m_shown.isEmpty());
}

void QuickOverlayPanels::giveKeyboard(QQuickWindow* window)
{
    requestKeyboard(window);
    // A hold on an earlier window ends here, as only one window is held at a time.
    if (m_keepsKeyboard)
        m_keyboard.hold(window);
}

void QuickOverlayPanels::giveBack(QQuickWindow* window)
{
    if (!window)
        return;
    setShown(window, false);
    window->hide();
    m_spare << window;
}
