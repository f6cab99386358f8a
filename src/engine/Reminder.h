#pragma once

#include "engine/ReminderKind.h"
#include "engine/ReminderSettings.h"

#include <QObject>
#include <QString>

class AppModel;

// One reminder of the model, as the views bind it: its settings and what its rests have led to.
// The model keeps one for each kind and is its only writer; a view's write goes through the
// model's setter, which keeps it within range and reacts. Each change signal fires only when its
// value changes.
class Reminder : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int intervalMinutes READ intervalMinutes WRITE setIntervalMinutes NOTIFY
                   intervalMinutesChanged)
    Q_PROPERTY(int restSeconds READ restSeconds WRITE setRestSeconds NOTIFY restSecondsChanged)
    Q_PROPERTY(int penaltyLevel READ penaltyLevel NOTIFY penaltyLevelChanged)
    Q_PROPERTY(int snoozeCount READ snoozeCount NOTIFY snoozeCountChanged)
    Q_PROPERTY(QString restPrompt READ restPrompt NOTIFY restPromptChanged)

public:
    Reminder(AppModel& model, ReminderKind kind);

    ReminderKind kind() const { return m_kind; }
    const ReminderSettings& settings() const { return m_settings; }

    bool enabled() const { return m_settings.enabled; }
    void setEnabled(bool on);
    int intervalMinutes() const { return m_settings.intervalMinutes; }
    void setIntervalMinutes(int minutes);
    int restSeconds() const { return m_settings.restSeconds; }
    void setRestSeconds(int seconds);

    // The penalty level that postponing and ending early raise, and the postponements of the
    // reminder now due.
    int penaltyLevel() const { return m_penaltyLevel; }
    int snoozeCount() const { return m_snoozeCount; }
    // The line the next rest shows.
    QString restPrompt() const { return m_restPrompt; }

signals:
    void enabledChanged();
    void intervalMinutesChanged();
    void restSecondsChanged();
    void penaltyLevelChanged();
    void snoozeCountChanged();
    void restPromptChanged();

private:
    friend class AppModel;

    AppModel& m_model;
    ReminderKind m_kind;
    ReminderSettings m_settings;
    int m_penaltyLevel = 0;
    int m_snoozeCount = 0;
    QString m_restPrompt;
};
