#pragma once

#include "ui/common/ModelStatus.h"

// The "Reminders" section of the reminder page: the titles of penalty, sound, Do Not Disturb with
// its hours and open at login, whose switches and times bind the model's own properties, and the
// notes that come and go with them. A note that is not shown is empty.
class OptionsSectionStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(QString penaltyTitle READ penaltyTitle NOTIFY changed)
    Q_PROPERTY(QString penaltyNote READ penaltyNote NOTIFY changed)
    Q_PROPERTY(QString soundTitle READ soundTitle NOTIFY changed)
    Q_PROPERTY(QString quietTitle READ quietTitle NOTIFY changed)
    Q_PROPERTY(QString quietStartTitle READ quietStartTitle NOTIFY changed)
    Q_PROPERTY(QString quietEndTitle READ quietEndTitle NOTIFY changed)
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
    // The rules of the penalty, only while it is on.
    QString penaltyNote() const;

    QString soundTitle() const;

    QString quietTitle() const;
    QString quietStartTitle() const;
    QString quietEndTitle() const;
    // Equal times never begin quiet hours; said only while they are on.
    QString sameTimesNote() const;

    QString loginTitle() const;
    // What the system reports, whatever was asked.
    bool loginOn() const;
    Q_INVOKABLE void setLaunchAtLogin(bool on);
    QString loginMessage() const;

    QString notificationsNote() const;
};
