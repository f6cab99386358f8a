/*
 * Turns the state of an update centre into the texts and flags of the about page, in the chosen
 * language. Nothing is cached: each getter asks the centre anew, and one changed() signal makes
 * the view read them all again.
 */
#include "ui/settings/UpdateStatus.h"

UpdateStatus::UpdateStatus(QObject* parent)
    : QObject(parent)
{}

void UpdateStatus::setUpdates(UpdateCenter* updates)
{
    if (m_updates.follow(updates, &UpdateCenter::stateChanged, this, &UpdateStatus::changed))
        emit changed();
}

void UpdateStatus::setChinese(bool chinese)
{
    if (chinese == m_chinese)
        return;
    m_chinese = chinese;
    emit changed();
}

UpdateState UpdateStatus::state() const
{
    // Without a centre the texts are those of the idle state.
    return m_updates ? m_updates->state() : UpdateState::idle();
}

QString UpdateStatus::checkTitle() const
{
    return state().checkTitle(m_chinese);
}

bool UpdateStatus::checking() const
{
    return m_updates && m_updates->checking();
}

QString UpdateStatus::downloadTitle() const
{
    return state().downloadTitle(m_chinese);
}

QString UpdateStatus::note() const
{
    return state().note(m_chinese);
}

bool UpdateStatus::hasFeed() const
{
    return m_updates && m_updates->hasFeed();
}

QString UpdateStatus::packagedNote() const
{
    return m_chinese ? QStringLiteral("更新随软件包一同提供。")
                     : QStringLiteral("Updates come with the package.");
}

void UpdateStatus::check()
{
    // The user asked for this check, so a failure is reported too.
    if (m_updates)
        m_updates->check(true);
}

void UpdateStatus::download()
{
    if (m_updates)
        m_updates->openRelease();
}
