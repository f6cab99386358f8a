#pragma once

#include "ui/overlay/OverlayPanel.h"

#include <QList>
#include <QPointer>
#include <QQuickWindow>

// Rest windows made from the overlay's QML, one per screen. A window that is no longer needed is
// hidden and kept for the next rest, so later rests show at once.
class QuickOverlayPanels final : public OverlayPanelFactory {
public:
    ~QuickOverlayPanels() override;

    std::unique_ptr<OverlayPanel> make(const OverlayScreen& screen, AppModel& model) override;
    void giveBack(QQuickWindow* window);
    int windowsMade() const { return m_made; }

    static constexpr Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint |
                                             Qt::WindowStaysOnTopHint |
                                             Qt::X11BypassWindowManagerHint;

private:
    QList<QPointer<QQuickWindow>> m_spare;
    int m_made = 0;
};
