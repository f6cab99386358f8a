#pragma once

#include "ui/menu/PauseEntry.h"

#include <QList>
#include <QString>

// The titles of the panel's main entries in one language, shared by the panel and the tray
// icon's menu.
struct PanelEntries {
    QString pauseTitle;
    QString resumeTitle;
    // The pause lengths, in the menu's order.
    QList<PauseEntry> pauses;
    QString settingsTitle;
    QString quitTitle;

    static PanelEntries in(bool chinese);
};
