#pragma once

#include "ui/common/ModelStatus.h"
#include "ui/settings/PresetChoice.h"

#include <QList>

// The presets section: one row per preset, checked while the settings are exactly that preset.
class PresetSectionStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(QList<PresetChoice> presets READ presets NOTIFY changed)

public:
    explicit PresetSectionStatus(QObject* parent = nullptr);

    QString header() const;
    QString footer() const;
    // In the order of the presets.
    QList<PresetChoice> presets() const;
    // Turns both reminders on with the preset's values and starts the timers over.
    Q_INVOKABLE void choose(int index);
};
