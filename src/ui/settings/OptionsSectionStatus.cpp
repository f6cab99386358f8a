/*
 * Supplies the texts of the reminder options and passes the launch-at-login switch on to the
 * model. Nothing is cached: each getter reads the model when asked, and the changed signal tells
 * the view to ask again. The conditional notes return an empty string when their condition does
 * not hold or there is no model.
 */
#include "ui/settings/OptionsSectionStatus.h"

// These are the signals of the model values the getters below read. A getter that comes to depend
// on another value needs its signal listed here, or the view keeps showing the old result.
OptionsSectionStatus::OptionsSectionStatus(QObject* parent)
    : ModelStatus({&AppModel::penaltyEnabledChanged, &AppModel::quietEnabledChanged,
                   &AppModel::quietStartMinutesChanged, &AppModel::quietEndMinutesChanged,
                   &AppModel::launchAtLoginOnChanged, &AppModel::launchAtLoginMessageChanged,
                   &AppModel::notificationsDeniedChanged},
                  parent)
{}

QString OptionsSectionStatus::header() const
{
    return s(u"提醒", u"Reminders");
}

QString OptionsSectionStatus::footer() const
{
    return s(u"免打扰期间不弹出。结束后如果刚过点会补一次，隔太久就重新计时。",
             u"Nothing appears during Do Not Disturb. If the time just passed, it catches up "
             u"once. If it has been too long, the timer starts over.");
}

QString OptionsSectionStatus::penaltyTitle() const
{
    return s(u"拖延惩罚", u"Postponement");
}

QString OptionsSectionStatus::penaltyNote() const
{
    if (!model() || !model()->penaltyEnabled())
        return {};
    return s(
        u"休息没过半不能结束。稍后最多两次。每躲一次，下次更早响起，休息更长。做满一次就清零。",
        u"You can’t end before halfway. Postpone at most twice. Each dodge makes the next "
        u"one sooner and longer. Finish one and it clears.");
}

QString OptionsSectionStatus::soundTitle() const
{
    return s(u"提示音", u"Sound");
}

QString OptionsSectionStatus::quietTitle() const
{
    return s(u"免打扰", u"Do Not Disturb");
}

QString OptionsSectionStatus::quietStartTitle() const
{
    return s(u"开始", u"Start");
}

QString OptionsSectionStatus::quietEndTitle() const
{
    return s(u"结束", u"End");
}

QString OptionsSectionStatus::sameTimesNote() const
{
    // Equality alone decides: 1320 and 1320 give the note, 1320 and 420 do not. While quiet hours
    // are off the times are not compared.
    const AppModel* m = model();
    if (!m || !m->quietEnabled() || m->quietStartMinutes() != m->quietEndMinutes())
        return {};
    return s(u"开始和结束相同，不会进入免打扰。",
             u"Start and end are the same, so Do Not Disturb stays off.");
}

QString OptionsSectionStatus::loginTitle() const
{
    return s(u"登录时启动", u"Open at login");
}

bool OptionsSectionStatus::loginOn() const
{
    return model() && model()->launchAtLoginOn();
}

// The closing emit runs even without a model or when the model's value stayed the same, so a bound
// switch reads loginOn again instead of keeping the position the user gave it.
void OptionsSectionStatus::setLaunchAtLogin(bool on)
{
    if (model())
        model()->setLaunchAtLogin(on);
    // The switch shows what the system reports, which may not be what was asked.
    emit changed();
}

QString OptionsSectionStatus::loginMessage() const
{
    // Both a missing model and a missing message end as an empty string.
    return model() ? model()->launchAtLoginMessage().value_or(QString()) : QString();
}

QString OptionsSectionStatus::notificationsNote() const
{
    if (!model() || !model()->notificationsDenied())
        return {};
    return s(u"系统通知已关闭。到点仍会弹出休息卡片。",
             u"System notifications are off. The rest card still appears.");
}
