#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One tab of the settings window's bar: its label and the symbol above it.
struct SettingsTab {
    Q_GADGET
    QML_VALUE_TYPE(settingsTab)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString symbol MEMBER symbol)

public:
    QString title;
    QString symbol;
};
