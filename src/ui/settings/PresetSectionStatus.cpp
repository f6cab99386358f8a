/*
 * Lists the presets as rows and applies the one picked. Rows are built afresh on each read from
 * allPresets and the model's current settings, and choose takes a position in that same order.
 */
#include "ui/settings/PresetSectionStatus.h"

#include "status/DisplayNames.h"

PresetSectionStatus::PresetSectionStatus(QObject* parent)
    : ModelStatus({},
                  {&Reminder::enabledChanged, &Reminder::intervalMinutesChanged,
                   &Reminder::restSecondsChanged},
                  parent)
{}

QString PresetSectionStatus::header() const
{
    return s(u"预设", u"Presets");
}

QString PresetSectionStatus::footer() const
{
    return s(u"选用预设会打开两项提醒，并重新开始这一轮计时。",
             u"A preset turns both reminders on and starts the timers over.");
}

QList<PresetChoice> PresetSectionStatus::presets() const
{
    QList<PresetChoice> rows;
    if (!model())
        return rows;
    // The row order must stay that of allPresets, because choose uses the row's index to look the
    // preset up.
    for (BreakPreset preset : allPresets) {
        rows.append({.title = title(preset, model()->language()),
                     .summary = summary(preset, model()->language()),
                     .chosen = model()->matches(preset)});
    }
    return rows;
}

void PresetSectionStatus::choose(int index)
{
    // An index outside the list, such as -1, is ignored.
    if (model() && index >= 0 && index < int(allPresets.size()))
        model()->apply(allPresets[index]);
}
