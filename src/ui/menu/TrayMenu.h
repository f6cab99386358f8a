#pragma once

#include "ui/common/ModelStatus.h"

#include <QMenu>

#include <optional>

class MenuPanel;

// The tray icon's right-click menu: the panel's main entries (the pause lengths or Resume,
// Settings…, Quit), acting through the panel. Made again only when the pause or the language
// changes what it lists.
class TrayMenu final : public ModelStatus {
    Q_OBJECT

public:
    TrayMenu(AppModel& model, MenuPanel& panel, QObject* parent = nullptr);

    QMenu& menu() { return m_menu; }

protected:
    void recompute() override;

private:
    struct Shown {
        bool paused = false;
        bool chinese = false;
        bool operator==(const Shown&) const = default;
    };

    MenuPanel& m_panel;
    QMenu m_menu;
    std::optional<Shown> m_shown;
};
