/*
 * Shows the rest shortcut and records a new one. startRecording() tells the model that recording
 * is on, press() then judges each key, and stopRecording() ends it on both sides. The two flags
 * here choose the texts, so each change of them is followed by changed().
 */
#include "ui/settings/ShortcutRowStatus.h"

#include "status/HotKeyTexts.h"
#include "ui/common/KeyChordText.h"

ShortcutRowStatus::ShortcutRowStatus(QObject* parent)
    : ModelStatus({&AppModel::restShortcutChanged, &AppModel::restShortcutStateChanged}, parent)
{}

QString ShortcutRowStatus::title() const
{
    return s(u"休息快捷键", u"Rest shortcut");
}

QString ShortcutRowStatus::chordText() const
{
    if (m_recording)
        return s(u"请按快捷键…", u"Press the new shortcut…");
    const QString chord = restChord();
    return chord.isEmpty() ? s(u"无", u"None") : chord;
}

QString ShortcutRowStatus::note() const
{
    // A refusal leaves recording on, so it is tested first; otherwise the Escape hint would hide
    // the reason.
    if (m_refused)
        return s(u"请同时按住 Ctrl、Alt 或 Super：单独的键或只加 Shift 是别的程序要用的键。",
                 u"Hold Ctrl, Alt or Super with the key: alone or with Shift it is a key "
                 u"other programs need.");
    if (m_recording)
        return s(u"Esc 取消，退格键清除快捷键。",
                 u"Escape cancels, Backspace clears the shortcut.");
    if (!model() || restChord().isEmpty())
        return {};
    return hotKeyNote(model()->restShortcutState(), chinese());
}

void ShortcutRowStatus::startRecording()
{
    m_recording = true;
    m_refused = false;
    if (model())
        model()->setRecordingShortcut(true);
    emit changed();
}

void ShortcutRowStatus::stopRecording()
{
    // Ending twice is harmless: the model is not told again and nothing is emitted.
    if (!m_recording)
        return;
    m_recording = false;
    m_refused = false;
    if (model())
        model()->setRecordingShortcut(false);
    emit changed();
}

bool ShortcutRowStatus::press(int key, int modifiers)
{
    if (!m_recording || !model())
        return false;
    // Other modifier bits, such as the keypad's, are dropped so that they cannot spoil the
    // comparisons with NoModifier.
    const auto held = Qt::KeyboardModifiers(modifiers) & (Qt::ControlModifier | Qt::AltModifier |
                                                          Qt::MetaModifier | Qt::ShiftModifier);
    if (held == Qt::NoModifier && key == Qt::Key_Escape) {
        stopRecording();
        return true;
    }
    if (held == Qt::NoModifier && key == Qt::Key_Backspace) {
        stopRecording();
        model()->setRestShortcut(QString());
        return true;
    }
    const auto chord = KeyChordText::fromPress(key, held);
    // Only modifiers so far: the chord is still being pressed.
    if (!chord)
        return true;
    // Shift+K ends here: recording goes on with the reason shown, and the next chord may still
    // succeed.
    if (!chord->hasCommandModifier()) {
        m_refused = true;
        emit changed();
        return true;
    }
    // Recording ends before the chord is stored, so the model has left that state when the new
    // shortcut arrives.
    stopRecording();
    model()->setRestShortcut(KeyChordText::portableText(*chord));
    return true;
}
