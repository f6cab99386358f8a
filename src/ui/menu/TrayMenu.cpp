/*
 * Rebuilds the tray icon's menu from the model's pause state and the language, and sends each
 * chosen entry to the panel.
 */
#include "ui/menu/TrayMenu.h"

#include "ui/menu/MenuPanel.h"
#include "ui/menu/PanelEntries.h"

TrayMenu::TrayMenu(AppModel& model, MenuPanel& panel, QObject* parent)
    : ModelStatus({&AppModel::stateChanged}, parent)
    , m_panel(panel)
{
    // Set in the body, where m_menu and m_shown exist and a virtual call reaches this class's
    // recompute().
    setModel(&model);
}

void TrayMenu::recompute()
{
    if (!model())
        return;
    const Shown shown{.paused = model()->isPaused(), .chinese = chinese()};
    // m_shown starts empty, so the first run with a model fills the menu.
    if (m_shown == shown)
        return;
    m_shown = shown;

    const PanelEntries entries = PanelEntries::in(shown.chinese);
    m_menu.clear();
    if (shown.paused) {
        connect(m_menu.addAction(entries.resumeTitle), &QAction::triggered, &m_panel,
                &MenuPanel::resume);
    } else {
        QMenu* pause = m_menu.addMenu(entries.pauseTitle);
        for (const PauseEntry& entry : entries.pauses) {
            // The minutes are copied, since entries is gone by the time of a click; "1 hour" calls
            // pause(60).
            connect(pause->addAction(entry.title), &QAction::triggered, &m_panel,
                    [this, minutes = entry.minutes] { m_panel.pause(minutes); });
        }
    }
    m_menu.addSeparator();
    connect(m_menu.addAction(entries.settingsTitle), &QAction::triggered, &m_panel,
            &MenuPanel::openSettings);
    connect(m_menu.addAction(entries.quitTitle), &QAction::triggered, &m_panel, &MenuPanel::quit);
}
