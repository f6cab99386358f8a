/*
 * Keeps one key chord grabbed and runs an action when it is pressed. install() starts listening
 * and tries the grab, and a taken chord leads to delayed retries that call install() again.
 * m_handler marks the shortcut as installed and m_hotKey says whether the chord is held now;
 * changes of chord, keyboard map or recording drop the grab, raise m_generation so that pending
 * retries lapse, and go back through install().
 */
#include "app/RestHotKey.h"

#include "engine/AppModel.h"
#include "ui/common/KeyChordText.h"

#include <QMetaObject>

RestHotKey::RestHotKey(AppModel& model, QObject* parent)
    : RestHotKey(
          createSystemHotKeyGrab(), KeyChordText::fromSetting(model.restShortcut()),
          [&model] { model.beginQuickRest(); }, {}, parent)
{
    // The state set during construction emitted no signal, so the model is told directly before
    // the connection takes over.
    model.setRestShortcutState(m_state);
    connect(this, &RestHotKey::stateChanged, &model,
            [this, &model] { model.setRestShortcutState(m_state); });
    connect(&model, &AppModel::restShortcutChanged, this,
            [this, &model] { setChord(KeyChordText::fromSetting(model.restShortcut())); });
    connect(&model, &AppModel::recordingShortcutChanged, this,
            [this, &model] { setStandingAside(model.recordingShortcut()); });
}

RestHotKey::RestHotKey(std::unique_ptr<HotKeyGrab> grab, std::optional<KeyChord> chord,
                       Action action, DelayedCalls* later, QObject* parent)
    : QObject(parent)
    , m_grab(std::move(grab))
    , m_chord(chord)
    , m_action(std::move(action))
    , m_later(later ? *later : m_timers)
    , m_state(m_chord ? RestShortcutState::waiting : RestShortcutState::off)
{}

void RestHotKey::install()
{
    if (m_hotKey || m_standingAside)
        return;
    // Listening begins even without a chord, so that m_handler is set and a chord chosen later is
    // grabbed by setChord() at once.
    if (!m_handler) {
        m_grab->listen([this] { pressed(); }, [this] { keyboardChanged(); });
        m_handler = true;
    }
    if (!m_chord)
        return;
    switch (m_grab->grab(*m_chord)) {
    case HotKeyGrab::Result::grabbed:
        m_hotKey = true;
        setState(RestShortcutState::working);
        return;
    case HotKeyGrab::Result::unsupported:
        setState(RestShortcutState::unsupported);
        return;
    case HotKeyGrab::Result::taken:
        break;
    }
    // With a limit of 7, failures 1 to 7 each schedule another try and the eighth reports taken,
    // about 2.8 s after the first.
    ++m_attempts;
    if (m_attempts > retryLimit) {
        setState(RestShortcutState::taken);
        return;
    }
    setState(RestShortcutState::waiting);
    m_later.after(int(retryDelay.count()), this, [this, generation = m_generation] {
        if (generation == m_generation)
            install();
    });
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

void RestHotKey::setChord(std::optional<KeyChord> chord)
{
    if (chord == m_chord)
        return;
    if (m_hotKey) {
        m_grab->ungrab();
        m_hotKey = false;
    }
    // If the shortcut is standing aside, install() below returns at once and the new chord is
    // grabbed when that ends.
    m_chord = chord;
    m_attempts = 0;
    ++m_generation;
    if (!m_chord)
        setState(RestShortcutState::off);
    else if (m_handler)
        install();
    else
        setState(RestShortcutState::waiting);
}

void RestHotKey::setStandingAside(bool aside)
{
    if (std::exchange(m_standingAside, aside) == aside)
        return;
    if (aside) {
        if (m_hotKey) {
            m_grab->ungrab();
            m_hotKey = false;
        }
        // Without this, a retry still pending when recording ends within 400 ms would run beside
        // the new round of attempts.
        ++m_generation;
    } else if (m_handler) {
        m_attempts = 0;
        install();
    }
}

void RestHotKey::pressed()
{
    // The grab calls in from inside event dispatch; the rest starts on a later turn.
    QMetaObject::invokeMethod(
        this, [this] { m_action(); }, Qt::QueuedConnection);
}

// A new map may move the chord's symbol to other keys, or take it off the keyboard: the grab is
// made again once the events of one change have all come in.
void RestHotKey::keyboardChanged()
{
    // Several notices in one turn of the event loop lead to a single regrab.
    if (m_regrabQueued)
        return;
    m_regrabQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_regrabQueued = false;
            if (!m_handler || !m_chord)
                return;
            // install() does nothing while m_hotKey is set, so the old grab has to go first.
            if (m_hotKey) {
                m_grab->ungrab();
                m_hotKey = false;
            }
            ++m_generation;
            install();
        },
        Qt::QueuedConnection);
}

void RestHotKey::setState(RestShortcutState state)
{
    // A repeated state emits nothing; a listener that needs the current one has to read state().
    if (std::exchange(m_state, state) != state)
        emit stateChanged();
}
