#pragma once

#include "ui/common/ModelStatus.h"

#include <QtQml/qqmlregistration.h>

// The "Rest shortcut" row: the chord in use, and recording a new one. While recording, every
// key press comes here: Escape cancels, Backspace clears (no shortcut), and a chord with Ctrl,
// Alt or Super becomes the shortcut; one without is refused with the reason.
class ShortcutRowStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString chordText READ chordText NOTIFY changed)
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)

public:
    explicit ShortcutRowStatus(QObject* parent = nullptr);

    QString title() const;
    // The chord, "None", or while recording the prompt to press one.
    QString chordText() const;
    bool recording() const { return m_recording; }
    // Why the last chord was refused, or what keeps the chord in use from working here.
    QString note() const;

    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();
    // A key press while recording; true when it was taken.
    Q_INVOKABLE bool press(int key, int modifiers);

private:
    bool m_recording = false;
    bool m_refused = false;
};
