#include "ui/menu/MenuPanelStatus.h"

#include "status/HotKeyTexts.h"

MenuPanelStatus::MenuPanelStatus(QObject* parent)
    : QObject(parent)
{}

void MenuPanelStatus::setModel(AppModel* model)
{
    if (m_model == model)
        return;
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    if (m_model) {
        for (auto signal : {&AppModel::tickChanged, &AppModel::stateChanged,
                            &AppModel::eyesEnabledChanged, &AppModel::standEnabledChanged,
                            &AppModel::quietEnabledChanged, &AppModel::quietStartMinutesChanged,
                            &AppModel::quietEndMinutesChanged, &AppModel::languageChoiceChanged})
            m_connections << connect(m_model, signal, this, &MenuPanelStatus::announce);
    }
    emit modelChanged();
    emit changed();
}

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
    emit changed();
}

void MenuPanelStatus::setLive(bool live)
{
    if (m_live == live)
        return;
    m_live = live;
    emit liveChanged();
    if (live)
        emit changed();
}

void MenuPanelStatus::announce()
{
    if (m_live)
        emit changed();
}

QString MenuPanelStatus::s(const char16_t* zh, const char16_t* en) const
{
    return m_model ? m_model->language().s(QString::fromUtf16(zh), QString::fromUtf16(en))
                   : QString();
}

QString MenuPanelStatus::productName() const
{
    return s(u"岚舟", u"Kovani");
}

QString MenuPanelStatus::headerSubtitle() const
{
    return m_model ? m_model->headerSubtitle() : QString();
}

bool MenuPanelStatus::paused() const
{
    return m_model && m_model->isPaused();
}

QString MenuPanelStatus::pauseTitle() const
{
    return s(u"暂停", u"Pause");
}

QString MenuPanelStatus::resumeTitle() const
{
    return s(u"继续", u"Resume");
}

QVariantList MenuPanelStatus::pauseEntries() const
{
    const auto entry = [](const QString& title, int minutes) {
        return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("minutes"), minutes}};
    };
    return {entry(s(u"15 分钟", u"15 minutes"), 15), entry(s(u"30 分钟", u"30 minutes"), 30),
            entry(s(u"1 小时", u"1 hour"), 60), entry(s(u"2 小时", u"2 hours"), 120)};
}

QString MenuPanelStatus::settingsTitle() const
{
    return s(u"设置…", u"Settings…");
}

QString MenuPanelStatus::hint() const
{
    return m_model ? hotKeyHint(m_model->language().chinese()) : QString();
}

QString MenuPanelStatus::hintTooltip() const
{
    return s(u"立刻开始休息", u"Start a rest now");
}

QString MenuPanelStatus::quitTitle() const
{
    return s(u"退出", u"Quit");
}

QString MenuPanelStatus::releaseEntry() const
{
    return m_updates && m_model ? m_updates->state().releaseEntry(m_model->language().chinese())
                                : QString();
}

void MenuPanelStatus::openRelease() const
{
    if (m_updates)
        m_updates->openRelease();
}
