#pragma once

#include "ui/common/KindStatus.h"
#include "ui/overlay/KeyboardHold.h"
#include "ui/overlay/OverlayPanel.h"
#include "ui/overlay/RestOverlayStatus.h"
#include "ui/overlay/RestWindowStyle.h"

#include <QList>
#include <QPointer>
#include <QQuickWindow>
#include <QSet>
#include <QVariantMap>

#include <array>

class Backgrounds;
class QmlHost;

// Rest windows made from the overlay's QML, one per screen. A window that is no longer needed is
// hidden and kept for the next rest, so later rests show at once. Every window shows the same
// three status objects, which follow the model only while some window is up. Where focus can be
// asked for again (X11), the window given the keyboard keeps it while the rest is up.
class QuickOverlayPanels final : public OverlayPanelFactory {
public:
    // The QML host and the backgrounds outlive the windows.
    QuickOverlayPanels(QmlHost& qml, Backgrounds& backgrounds,
                       RestWindowStyle style = RestWindowStyle::unmanaged,
                       bool keepsKeyboard = false);
    ~QuickOverlayPanels() override;

    std::unique_ptr<OverlayPanel> make(const OverlayScreen& screen, AppModel& model) override;
    // The initial properties of a rest view: the statuses every view shares, the backgrounds.
    QVariantMap viewProperties(AppModel& model);
    // Marks a rest view shown or not; the statuses follow the model while any view is shown.
    void setLive(QObject* view, bool live);
    void giveBack(QQuickWindow* window);
    void setShown(QQuickWindow* window, bool shown);
    void giveKeyboard(QQuickWindow* window);

    RestWindowStyle style() const { return m_style; }

    static constexpr Qt::WindowFlags fullScreenFlags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    static constexpr Qt::WindowFlags flags = fullScreenFlags | Qt::X11BypassWindowManagerHint;

private:
    struct Statuses {
        explicit Statuses(Backgrounds& backgrounds)
            : overlay(backgrounds)
        {}

        RestOverlayStatus overlay;
        KindStatus eyes;
        KindStatus stand;

        std::array<ModelStatus*, 3> all() { return {&overlay, &eyes, &stand}; }
    };

    Statuses& statusesFor(AppModel& model);

    QmlHost& m_qml;
    Backgrounds& m_backgrounds;
    RestWindowStyle m_style;
    bool m_keepsKeyboard;
    KeyboardHold m_keyboard;
    std::unique_ptr<Statuses> m_statuses;
    QSet<QObject*> m_shown;
    QList<QPointer<QQuickWindow>> m_spare;
};
