/*
 * Follows spells without input by calling Mutter over D-Bus and listening for its WatchFired
 * signal. probe finds out whether the monitor answers, and setAvailable then arms the idle watch.
 * When that fires, a spell starts: the time away is asked for, idleStarted goes out and a
 * user-active watch is added, whose firing ends the spell. Answers come later than their calls, so
 * a new watch id is kept only if the state it was asked for still holds.
 */
#include "platform/activity/MutterIdleWatch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <algorithm>

namespace {

const QString service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString interface = QStringLiteral("org.gnome.Mutter.IdleMonitor");
constexpr int callTimeoutMs = 5000;

} // namespace

MutterIdleWatch::MutterIdleWatch(const QDBusConnection& bus, QObject* parent)
    : IdleWatch(parent)
    , m_bus(bus)
    , m_monitor(bus, service)
    , m_fired(bus, m_monitor, {path, interface, QStringLiteral("WatchFired"), QStringLiteral("u")},
              [this](const QVariantList& arguments) { watchFired(arguments.value(0).toUInt()); })
{
    connect(&m_monitor, &BusNameOwner::ownerFound, this, [this] {
        if (!m_available)
            probe();
    });
    // Mutter drops a client's watches with the client, and a new Mutter knows none of ours.
    connect(&m_monitor, &BusNameOwner::ownerGone, this, [this] { setAvailable(false); });
    probe();
}

void MutterIdleWatch::setThreshold(std::chrono::seconds threshold)
{
    // Kept even while Mutter is unavailable; setAvailable arms the watch with it later.
    m_threshold = threshold;
    armIdleWatch();
}

void MutterIdleWatch::call(const QString& method, const QVariantList& arguments, Answer answer)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // The watcher is a child of this object, and this is also the connection's context, so no
    // answer runs once the object is gone.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answer = std::move(answer)](QDBusPendingCallWatcher* pending) {
                pending->deleteLater();
                answer(pending->reply());
            });
}

void MutterIdleWatch::probe()
{
    // One probe at a time; without a bus there is nobody to ask, and the watch is unavailable at
    // once.
    if (m_probing || !m_bus.isConnected()) {
        if (!m_bus.isConnected())
            setAvailable(false);
        return;
    }
    m_probing = true;
    call(QStringLiteral("GetIdletime"), {}, [this](const QDBusMessage& reply) {
        m_probing = false;
        setAvailable(reply.type() == QDBusMessage::ReplyMessage);
    });
}

void MutterIdleWatch::setAvailable(bool available)
{
    const UnavailableReason reason =
        available ? UnavailableReason::none : UnavailableReason::desktopDoesNotTell;
    // The reason is compared too: at first m_available is false with no reason, so a failed first
    // probe would otherwise go unannounced.
    if (available == m_available && reason == m_reason)
        return;
    m_available = available;
    m_reason = reason;
    // Forgotten rather than removed, since the ids mean nothing to a new Mutter.
    m_idleWatch = 0;
    m_activeWatch = 0;
    const bool wasIdle = m_idle;
    m_idle = false;
    emit availabilityChanged();
    // Nobody can say when input comes back: the spell ends here rather than never.
    if (wasIdle)
        emit idleEnded();
    armIdleWatch();
}

void MutterIdleWatch::armIdleWatch()
{
    if (!m_available)
        return;
    removeWatch(m_idleWatch);
    m_idleWatch = 0;
    // Raised before the threshold is looked at, so switching the watch off also outdates a request
    // still under way.
    const int request = ++m_idleWatchRequests;
    // A threshold of zero or less leaves no idle watch set.
    if (m_threshold.count() <= 0)
        return;
    const auto intervalMs = static_cast<quint64>(
        std::chrono::duration_cast<std::chrono::milliseconds>(m_threshold).count());
    call(QStringLiteral("AddIdleWatch"), {QVariant::fromValue(intervalMs)},
         [this, request](const QDBusMessage& reply) {
             if (reply.type() != QDBusMessage::ReplyMessage)
                 return;
             const uint watch = reply.arguments().value(0).toUInt();
             // If the threshold is set twice in quick succession, as requests 1 and 2, the answer
             // to 1 finds the counter at 2 and its watch is removed again.
             if (request == m_idleWatchRequests && m_available)
                 m_idleWatch = watch;
             else
                 removeWatch(watch);
         });
}

void MutterIdleWatch::removeWatch(uint watch)
{
    if (watch != 0)
        call(QStringLiteral("RemoveWatch"), {QVariant::fromValue(watch)},
             [](const QDBusMessage&) {});
}

void MutterIdleWatch::watchFired(uint watch)
{
    // Zero means no watch; let through, it would match an unset m_activeWatch and report the end
    // of a spell.
    if (watch == 0)
        return;
    // A new threshold during a spell arms a new watch that may fire at once; it must not start a
    // second spell.
    if (watch == m_idleWatch && !m_idle) {
        startIdleSpell();
    } else if (watch == m_activeWatch) {
        // Mutter removes a fired user-active watch itself.
        m_activeWatch = 0;
        m_idle = false;
        emit idleEnded();
    }
}

void MutterIdleWatch::startIdleSpell()
{
    m_idle = true;
    // Asked after the watch fired: a threshold set while input was already absent fires at
    // once, and the time away then is longer than the threshold.
    call(QStringLiteral("GetIdletime"), {}, [this](const QDBusMessage& reply) {
        // The spell ended while the question was under way, because Mutter became unavailable.
        if (!m_idle)
            return;
        const auto idleMs = std::chrono::milliseconds(
            reply.type() == QDBusMessage::ReplyMessage
                ? static_cast<qint64>(reply.arguments().value(0).toULongLong())
                : 0);
        // With a threshold of 300 s, an idle time of 720000 ms gives 720 s. A failed answer counts
        // as 0 and gives the 300 s.
        emit idleStarted(
            std::max(m_threshold, std::chrono::duration_cast<std::chrono::seconds>(idleMs)));
        call(QStringLiteral("AddUserActiveWatch"), {}, [this](const QDBusMessage& answer) {
            if (answer.type() != QDBusMessage::ReplyMessage)
                return;
            const uint watch = answer.arguments().value(0).toUInt();
            // The spell may have ended before this answer; the watch is then given back instead of
            // kept.
            if (m_idle)
                m_activeWatch = watch;
            else
                removeWatch(watch);
        });
    });
}
