/*
 * Answers D-Bus calls by passing them to the model or to the supplied actions, and tells the bus
 * when the model's state has changed. Calls that cannot be carried out go through refuse, which
 * answers with an error instead. In the other direction, the model's signals reach noteChange,
 * which limits the rate, and then announce, which compares the state with what was last sent.
 * Nothing is announced until publish has succeeded.
 */
#include "app/ControlService.h"

#include "app/ControlState.h"
#include "engine/AppModel.h"
#include "engine/Clock.h"
#include "ui/overlay/OverlayLogic.h"

#include <QDBusMessage>

namespace {

constexpr int postponeMinutes = 5;
constexpr int shortestPause = 15;
constexpr int longestPause = 120;
constexpr double announceEvery = 1;

} // namespace

const QString ControlService::objectPath = QStringLiteral("/org/kovani/kovani");
// announce names this interface in a signal built by hand, so it must stay equal to the "D-Bus
// Interface" class info in the header.
const QString ControlService::interfaceName = QStringLiteral("org.kovani.kovani");

ControlService::ControlService(AppModel& model, Actions actions, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_actions(std::move(actions))
{
    for (auto signal : {&AppModel::stateChanged, &AppModel::tickChanged})
        connect(&m_model, signal, this, &ControlService::noteChange);
    for (ReminderKind kind : allKinds) {
        for (auto signal : {&Reminder::penaltyLevelChanged, &Reminder::snoozeCountChanged,
                            &Reminder::enabledChanged})
            connect(&m_model.reminder(kind), signal, this, &ControlService::noteChange);
    }
    // The state at construction is the baseline, so a first tick that changed nothing sends
    // nothing.
    m_announced = state();
    m_announcedSettled = ControlState::settledOf(m_model);
    m_followers.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    // The watcher keeps a name after its owner has left; unless it is removed here, announce would
    // go on counting it as a follower.
    connect(&m_followers, &QDBusServiceWatcher::serviceUnregistered, this,
            [this](const QString& follower) { m_followers.removeWatchedService(follower); });
}

bool ControlService::publish(QDBusConnection connection, const QString& serviceName)
{
    m_connection = connection;
    m_followers.setConnection(connection);
    // The object comes before the name, so a caller that finds the name also finds the object. If
    // the object is refused, the name is not requested.
    m_published = connection.registerObject(objectPath, this,
                                            QDBusConnection::ExportAllSlots |
                                                QDBusConnection::ExportAllProperties) &&
                  connection.registerService(serviceName);
    return m_published;
}

QVariantMap ControlService::state() const
{
    return ControlState::of(m_model);
}

void ControlService::Rest(const QString& kind)
{
    if (kind.isEmpty()) {
        m_model.beginQuickRest();
        return;
    }
    const auto chosen = reminderKindFromRaw(kind);
    if (!chosen) {
        refuse("InvalidArgument", QStringLiteral("No kind of rest is called “%1”: say eyes or "
                                                 "stand, or nothing for the shortcut's kind.")
                                      .arg(kind));
        return;
    }
    m_model.beginRest(*chosen, true, true);
}

void ControlService::Done()
{
    actOnOpenRests([this](ReminderKind kind) { return !m_model.blockedBeforeHalfway(kind); },
                   [this](ReminderKind kind) { m_model.finishRest(kind, false); },
                   QStringLiteral("With penalties on, a rest can be ended only after half of it "
                                  "has passed."));
}

void ControlService::Later()
{
    actOnOpenRests([this](ReminderKind kind) { return m_model.canSnooze(kind); },
                   [this](ReminderKind kind) { m_model.snooze(kind, postponeMinutes); },
                   QStringLiteral("With penalties on, a rest can be postponed at most twice in "
                                  "a row."));
}

void ControlService::actOnOpenRests(const std::function<bool(ReminderKind)>& allows,
                                    const std::function<void(ReminderKind)>& act,
                                    const QString& notAllowed)
{
    // The list is taken before act changes the model. With two rests open and one not allowed, the
    // other is still acted on and the call succeeds; the error is for when none was.
    const QList<ReminderKind> open = OverlayLogic::activeKinds(m_model);
    if (open.isEmpty()) {
        refuse("NoRest", QStringLiteral("No rest is open."));
        return;
    }
    bool acted = false;
    for (ReminderKind kind : open) {
        if (!allows(kind))
            continue;
        act(kind);
        acted = true;
    }
    if (!acted)
        refuse("NotAllowed", notAllowed);
}

void ControlService::Pause(int minutes)
{
    if (minutes < shortestPause || minutes > longestPause) {
        refuse("InvalidArgument", QStringLiteral("A pause lasts %1 to %2 minutes, not %3.")
                                      .arg(shortestPause)
                                      .arg(longestPause)
                                      .arg(minutes));
        return;
    }
    m_model.pause(minutes);
}

void ControlService::Resume()
{
    m_model.resume();
}

void ControlService::OpenPanel() const
{
    m_actions.openPanel();
}

void ControlService::OpenSettings() const
{
    m_actions.openSettings();
}

void ControlService::Quit() const
{
    m_actions.quit();
}

void ControlService::Follow()
{
    // message() is the D-Bus call being handled, so this works only when called over the bus; its
    // service is the caller's own connection name.
    m_followers.addWatchedService(message().service());
}

// A change is announced at once unless one went out less than a second ago; then the next tick
// that finds a second gone announces it.
void ControlService::noteChange()
{
    // After an announcement at 10.0, a change at 10.4 waits and a tick at 11.0 passes.
    // m_announcedAt starts far in the past, so the interval does not hold back the first change.
    if (!m_published || m_model.clock().now() - m_announcedAt < announceEvery)
        return;
    announce();
}

void ControlService::announce()
{
    QVariantMap current = state();
    QVariantMap settled = ControlState::settledOf(m_model);
    const bool followed = !m_followers.watchedServices().isEmpty();
    // When a countdown goes from 300 to 299 seconds, the plain states differ but the settled ones
    // do not, so it is sent only if someone follows. Returning before m_announcedAt is set keeps
    // an unchanged tick from delaying the next real change.
    if (followed ? current == m_announced : settled == m_announcedSettled)
        return;
    m_announced = std::move(current);
    m_announcedSettled = std::move(settled);
    m_announcedAt = m_model.clock().now();
    QDBusMessage signal =
        QDBusMessage::createSignal(objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << interfaceName << QVariantMap{{QStringLiteral("State"), m_announced}} << QStringList();
    m_connection.send(signal);
}

void ControlService::refuse(const char* error, const QString& message)
{
    sendErrorReply(interfaceName + u".Error." + QLatin1String(error), message);
}
