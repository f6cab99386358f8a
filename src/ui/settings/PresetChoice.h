#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One row of the presets section, checked while the settings are exactly that preset.
struct PresetChoice {
    Q_GADGET
    QML_VALUE_TYPE(presetChoice)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString summary MEMBER summary)
    Q_PROPERTY(bool chosen MEMBER chosen)

public:
    QString title;
    QString summary;
    bool chosen = false;
};
