#pragma once

#include "ui/common/ModelStatus.h"

#include <QVariantList>

// The presets section: one row per preset, checked while the settings are exactly that preset.
class PresetSectionStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)

public:
    explicit PresetSectionStatus(QObject* parent = nullptr);

    QString header() const;
    QString footer() const;
    // Each entry: {"title": …, "summary": …, "chosen": …}, in the order of the presets.
    QVariantList presets() const;
    // Turns both reminders on with the preset's values and starts the timers over.
    Q_INVOKABLE void choose(int index);
};
