/*
 * Keeps the selected tab and a counter that setTab() and the model's language signal both raise
 * through renewAbout().
 */
#include "ui/settings/SettingsViewStatus.h"

#include <algorithm>

SettingsViewStatus::SettingsViewStatus(QObject* parent)
    : ModelStatus({}, parent)
{}

void SettingsViewStatus::setTab(int tab)
{
    // An index outside the enum lands on the nearest end: -1 gives reminders, 7 gives about.
    const Tab chosen = std::clamp(Tab(tab), Tab::reminders, Tab::about);
    if (chosen == m_tab)
        return;
    m_tab = chosen;
    emit tabChanged();
    if (m_tab == Tab::about)
        renewAbout();
}

QList<SettingsTab> SettingsViewStatus::tabs() const
{
    return {{s(u"提醒", u"Reminders"), QStringLiteral("bell")},
            {s(u"背景", u"Background"), QStringLiteral("photo.on.rectangle")},
            {s(u"记录", u"History"), QStringLiteral("chart.bar")},
            {s(u"关于", u"About"), QStringLiteral("info.circle")}};
}

// The model retitles the window itself when the language changes.
void SettingsViewStatus::attach(AppModel& model)
{
    track(connect(&model, &AppModel::languageChoiceChanged, this, &SettingsViewStatus::renewAbout));
}

void SettingsViewStatus::renewAbout()
{
    // Only the change matters: a new number tells the view that the about page starts afresh.
    ++m_aboutEntry;
    emit aboutEntryChanged();
}
