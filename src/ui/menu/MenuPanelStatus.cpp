#include "ui/menu/MenuPanelStatus.h"

#include "status/HotKeyTexts.h"
#include "status/StatusTexts.h"
#include "ui/menu/NoTrayNote.h"

MenuPanelStatus::MenuPanelStatus(QObject* parent)
    : ModelStatus({&AppModel::tickChanged, &AppModel::stateChanged, &AppModel::eyesEnabledChanged,
                   &AppModel::standEnabledChanged, &AppModel::quietEnabledChanged,
                   &AppModel::quietStartMinutesChanged, &AppModel::quietEndMinutesChanged,
                   &AppModel::restShortcutChanged, &AppModel::restShortcutStateChanged},
                  parent)
{}

void MenuPanelStatus::setUpdates(UpdateCenter* updates)
{
    if (m_updates == updates)
        return;
    disconnect(m_updatesConnection);
    m_updates = updates;
    if (m_updates)
        m_updatesConnection =
            connect(m_updates, &UpdateCenter::stateChanged, this, &MenuPanelStatus::announce);
    emit updatesChanged();
    announce();
}

void MenuPanelStatus::setWithNoTrayNote(bool on)
{
    if (m_withNoTrayNote == on)
        return;
    m_withNoTrayNote = on;
    emit withNoTrayNoteChanged();
    announce();
}

void MenuPanelStatus::recompute()
{
    const AppModel* m = model();
    if (!m)
        return;
    const bool zh = chinese();
    const auto entry = [](const QString& title, int minutes) {
        return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("minutes"), minutes}};
    };
    Header header{.subtitle = StatusTexts(*m).headerSubtitle(), .paused = m->isPaused()};
    Texts texts{
        .productName = s(u"岚舟", u"Kovani"),
        .pauseTitle = s(u"暂停", u"Pause"),
        .resumeTitle = s(u"继续", u"Resume"),
        .settingsTitle = s(u"设置…", u"Settings…"),
        .hint = hotKeyHint(restChord(), m->restShortcutState(), zh),
        .hintTooltip = s(u"立刻开始休息", u"Start a rest now"),
        .quitTitle = s(u"退出", u"Quit"),
        .releaseEntry = m_updates ? m_updates->state().releaseEntry(zh) : QString(),
        .noTrayNote = m_withNoTrayNote
                          ? ::noTrayNote(zh, qEnvironmentVariable("XDG_CURRENT_DESKTOP"))
                          : QString(),
        .pauseEntries = {entry(s(u"15 分钟", u"15 minutes"), 15),
                         entry(s(u"30 分钟", u"30 minutes"), 30),
                         entry(s(u"1 小时", u"1 hour"), 60), entry(s(u"2 小时", u"2 hours"), 120)},
    };
    keep(m_header, std::move(header), &MenuPanelStatus::headerChanged);
    keep(m_texts, std::move(texts), &MenuPanelStatus::textsChanged);
}

void MenuPanelStatus::openRelease() const
{
    if (m_updates)
        m_updates->openRelease();
}
