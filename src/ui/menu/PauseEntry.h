#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One length the reminders can be paused for, as the panel's and the tray icon's menus offer it.
struct PauseEntry {
    Q_GADGET
    QML_VALUE_TYPE(pauseEntry)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int minutes MEMBER minutes)

public:
    QString title;
    int minutes = 0;

    bool operator==(const PauseEntry&) const = default;
};
