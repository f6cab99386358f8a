/*
 * Passes reminder notifications and login-item changes on to the services behind them, and caches
 * what those services report back. A cached value is replaced first and its changed signal emitted
 * only if it differs from the old one. All login state goes through applyLoginStatus, which asks
 * the item for its status instead of assuming a request worked.
 */
#include "engine/AppModel.h"
#include "engine/LoginItem.h"
#include "engine/NotificationTexts.h"
#include "engine/Notifier.h"

#include <QPointer>

void AppModel::requestNotifications()
{
    // If the model is destroyed before the callback runs, this pointer reads null and the callback
    // does nothing.
    const QPointer<AppModel> self(this);
    m_notifier->requestPermission([self] {
        if (self)
            self->refreshSystemStatus();
    });
}

void AppModel::refreshSystemStatus()
{
    // Passing no failure also clears a message left by an earlier failed change.
    applyLoginStatus(std::nullopt);
    const QPointer<AppModel> self(this);
    m_notifier->fetchDenied([self](bool denied) {
        if (self && std::exchange(self->m_notificationsDenied, denied) != denied)
            emit self->notificationsDeniedChanged();
    });
}

void AppModel::notify(ReminderKind kind)
{
    m_notifier->post(kind, m_notificationTexts->title(*this, kind),
                     m_notificationTexts->body(*this, kind));
}

void AppModel::withdraw(ReminderKind kind)
{
    m_notifier->withdraw(kind);
}

void AppModel::setLaunchAtLogin(bool on)
{
    const bool changed = m_loginItem->setEnabled(on);
    applyLoginStatus(changed ? std::nullopt
                             : std::optional(m_language
                                                 .s(QStringLiteral("没能更新登录项。请确认 %1 "
                                                                   "文件夹可以写入，然后再试。"),
                                                    QStringLiteral("The login item could not be "
                                                                   "changed. Make sure %1 can be "
                                                                   "written and try again."))
                                                 .arg(m_loginItem->location())));
}

// The item's own state wins; a failure message survives only while the item is off.
void AppModel::applyLoginStatus(const std::optional<QString>& failure)
{
    const bool on = m_loginItem->status() == LoginItem::Status::enabled;
    const std::optional<QString> message = on ? std::nullopt : failure;
    // The member already holds the new value when the signal goes out, so a slot that reads it
    // sees the current state.
    if (std::exchange(m_launchAtLoginOn, on) != on)
        emit launchAtLoginOnChanged();
    if (std::exchange(m_launchAtLoginMessage, message) != message)
        emit launchAtLoginMessageChanged();
}
