#include "ui/settings/SettingsViewStatus.h"

#include <algorithm>

SettingsViewStatus::SettingsViewStatus(QObject* parent)
    : ModelStatus({}, parent)
{}

void SettingsViewStatus::setTab(int tab)
{
    const Tab chosen = std::clamp(Tab(tab), Tab::reminders, Tab::about);
    if (chosen == m_tab)
        return;
    m_tab = chosen;
    emit tabChanged();
    if (m_tab == Tab::about)
        renewAbout();
}

QVariantList SettingsViewStatus::tabs() const
{
    const auto entry = [](const QString& title, const QString& symbol) {
        return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("symbol"), symbol}};
    };
    return {entry(s(u"提醒", u"Reminders"), QStringLiteral("bell")),
            entry(s(u"背景", u"Background"), QStringLiteral("photo.on.rectangle")),
            entry(s(u"记录", u"History"), QStringLiteral("chart.bar")),
            entry(s(u"关于", u"About"), QStringLiteral("info.circle"))};
}

// The model retitles the window itself when the language changes.
void SettingsViewStatus::attach(AppModel& model)
{
    track(connect(&model, &AppModel::languageChoiceChanged, this, &SettingsViewStatus::renewAbout));
}

void SettingsViewStatus::renewAbout()
{
    ++m_aboutEntry;
    emit aboutEntryChanged();
}
