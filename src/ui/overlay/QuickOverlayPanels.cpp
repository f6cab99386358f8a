#include "ui/overlay/QuickOverlayPanels.h"

#include "engine/AppModel.h"
#include "ui/common/QmlHost.h"
#include "ui/overlay/WallpaperImageProvider.h"

#include <QQmlEngine>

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
        m_window->setGeometry(screen.geometry);
    }
    ~QuickOverlayPanel() override { m_owner.giveBack(m_window); }

    int screenNumber() const override { return m_number; }
    QRect geometry() const override { return m_window ? m_window->geometry() : QRect(); }
    void setGeometry(const QRect& geometry) override
    {
        if (m_window)
            m_window->setGeometry(geometry);
    }
    bool isVisible() const override { return m_window && m_window->isVisible(); }
    void present() override
    {
        if (!m_window)
            return;
        if (!m_window->isVisible()) {
            m_window->setProperty("live", true);
            m_window->show();
            // A window kept from an earlier rest draws its new content at once.
            m_window->update();
        }
        m_window->raise();
    }
    void hide() override
    {
        if (!m_window)
            return;
        m_window->setProperty("live", false);
        m_window->hide();
    }
    void activate() override
    {
        if (m_window)
            m_window->requestActivate();
    }

private:
    QuickOverlayPanels& m_owner;
    QPointer<QQuickWindow> m_window;
    int m_number;
};

} // namespace

QuickOverlayPanels::~QuickOverlayPanels()
{
    for (const QPointer<QQuickWindow>& window : std::as_const(m_spare))
        delete window;
}

std::unique_ptr<OverlayPanel> QuickOverlayPanels::make(const OverlayScreen& screen, AppModel& model)
{
    QQuickWindow* window = nullptr;
    while (!window && !m_spare.isEmpty())
        window = m_spare.takeLast();
    if (!window) {
        QQmlEngine& engine = QmlHost::instance().engine();
        if (!engine.imageProvider(WallpaperImageProvider::providerId))
            engine.addImageProvider(WallpaperImageProvider::providerId, new WallpaperImageProvider);
        window = QmlHost::instance().createWindow(
            QStringLiteral("qrc:/Kovani/Overlay/RestOverlayView.qml"),
            {{QStringLiteral("model"), QVariant::fromValue(&model)}});
        if (!window)
            return nullptr;
        window->setFlags(flags);
        ++m_made;
    }
    return std::make_unique<QuickOverlayPanel>(*this, window, screen);
}

void QuickOverlayPanels::giveBack(QQuickWindow* window)
{
    if (!window)
        return;
    window->setProperty("live", false);
    window->hide();
    m_spare << window;
}
