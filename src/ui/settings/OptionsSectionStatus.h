#pragma once

#include "ui/common/ModelStatus.h"

// The "Reminders" section of the reminder page: penalty, sound, Do Not Disturb with its hours,
// open at login, and the notes that come and go with them. A note that is not shown is empty.
class OptionsSectionStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(QString penaltyTitle READ penaltyTitle NOTIFY changed)
    Q_PROPERTY(bool penaltyOn READ penaltyOn WRITE setPenaltyOn NOTIFY changed)
    Q_PROPERTY(QString penaltyNote READ penaltyNote NOTIFY changed)
    Q_PROPERTY(QString soundTitle READ soundTitle NOTIFY changed)
    Q_PROPERTY(bool soundOn READ soundOn WRITE setSoundOn NOTIFY changed)
    Q_PROPERTY(QString quietTitle READ quietTitle NOTIFY changed)
    Q_PROPERTY(bool quietOn READ quietOn WRITE setQuietOn NOTIFY changed)
    Q_PROPERTY(QString quietStartTitle READ quietStartTitle NOTIFY changed)
    Q_PROPERTY(int quietStart READ quietStart WRITE setQuietStart NOTIFY changed)
    Q_PROPERTY(QString quietEndTitle READ quietEndTitle NOTIFY changed)
    Q_PROPERTY(int quietEnd READ quietEnd WRITE setQuietEnd NOTIFY changed)
    Q_PROPERTY(QString sameTimesNote READ sameTimesNote NOTIFY changed)
    Q_PROPERTY(QString loginTitle READ loginTitle NOTIFY changed)
    Q_PROPERTY(bool loginOn READ loginOn NOTIFY changed)
    Q_PROPERTY(QString loginMessage READ loginMessage NOTIFY changed)
    Q_PROPERTY(QString notificationsNote READ notificationsNote NOTIFY changed)

public:
    explicit OptionsSectionStatus(QObject* parent = nullptr);

    QString header() const;
    QString footer() const;

    QString penaltyTitle() const;
    bool penaltyOn() const;
    void setPenaltyOn(bool on);
    // The rules of the penalty, only while it is on.
    QString penaltyNote() const;

    QString soundTitle() const;
    bool soundOn() const;
    void setSoundOn(bool on);

    QString quietTitle() const;
    bool quietOn() const;
    void setQuietOn(bool on);
    QString quietStartTitle() const;
    // Minutes after midnight.
    int quietStart() const;
    void setQuietStart(int minutes);
    QString quietEndTitle() const;
    int quietEnd() const;
    void setQuietEnd(int minutes);
    // Equal times never begin quiet hours; said only while they are on.
    QString sameTimesNote() const;

    QString loginTitle() const;
    // What the system reports, whatever was asked.
    bool loginOn() const;
    Q_INVOKABLE void setLaunchAtLogin(bool on);
    QString loginMessage() const;

    QString notificationsNote() const;
};
