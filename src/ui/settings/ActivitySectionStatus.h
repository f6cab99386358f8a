#pragma once

#include "ui/common/ModelStatus.h"
#include "ui/settings/ActivityChoice.h"

#include <QList>

// The "While you work" section of the reminder page: time away counts as a rest, and what a due
// rest may wait for.
class ActivitySectionStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(ActivityChoice away READ away NOTIFY changed)
    Q_PROPERTY(QString waitTitle READ waitTitle NOTIFY changed)
    Q_PROPERTY(QList<ActivityChoice> waits READ waits NOTIFY changed)

public:
    explicit ActivitySectionStatus(QObject* parent = nullptr);

    QString header() const;
    QString footer() const;
    ActivityChoice away() const;
    QString waitTitle() const;
    // By WaitReason.
    QList<ActivityChoice> waits() const;

    Q_INVOKABLE void setAwayOn(bool on);
    Q_INVOKABLE void setWaitOn(int index, bool on);

private:
    ActivityChoice choice(const QString& title, bool on, bool available,
                          UnavailableReason reason) const;
    QString unavailableNote(UnavailableReason reason) const;
};
