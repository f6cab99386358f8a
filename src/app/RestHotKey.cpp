/*
 * Turns presses of a system-wide key into queued calls of an action. install() attaches the
 * listener before it grabs the key and tries again by timer when the grab fails; uninstall()
 * releases the key first and the listener second. Two flags record which of the steps is in force,
 * so a repeated call skips what is already done.
 */
#include "app/RestHotKey.h"

#include "engine/AppModel.h"

#include <QMetaObject>
#include <QTimer>

RestHotKey::RestHotKey(AppModel& model, QObject* parent)
    : RestHotKey(
          createSystemHotKeyGrab(), [&model] { model.beginQuickRest(); }, parent)
{}

RestHotKey::RestHotKey(std::unique_ptr<HotKeyGrab> grab, Action action, QObject* parent)
    : QObject(parent)
    , m_grab(std::move(grab))
    , m_action(std::move(action))
{}

void RestHotKey::install()
{
    if (m_hotKey)
        return;
    if (!m_handler) {
        m_grab->listen([this] { pressed(); });
        m_handler = true;
    }
    m_hotKey = m_grab->grab();
    if (m_hotKey)
        return;
    // The count is not reset by a success or by uninstall(). Failures 1 to 7 each start a timer;
    // the eighth starts none.
    ++m_attempts;
    if (m_attempts > retryLimit)
        return;
    // The timer is bound to this object, so a pending retry ends with it; one that fires after a
    // later success returns at the first check.
    QTimer::singleShot(retryDelay, this, &RestHotKey::install);
}

void RestHotKey::uninstall()
{
    if (m_hotKey) {
        m_grab->ungrab();
        m_hotKey = false;
    }
    if (m_handler) {
        m_grab->stopListening();
        m_handler = false;
    }
}

void RestHotKey::installAtLaunch()
{
    install();
    // Whatever the first registration left behind, the second starts clean.
    QMetaObject::invokeMethod(
        this,
        [this] {
            uninstall();
            install();
        },
        Qt::QueuedConnection);
}

void RestHotKey::pressed()
{
    // The grab calls in from inside event dispatch; the rest starts on a later turn.
    QMetaObject::invokeMethod(
        this, [this] { m_action(); }, Qt::QueuedConnection);
}
