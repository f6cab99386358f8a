#pragma once

#include "ui/common/KindStatus.h"
#include "ui/common/ModelStatus.h"

#include <QColor>

// One reminder's section of the reminder page: its switch, its interval and rest rows with
// their ranges, and the preview button.
class ReminderSectionStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KindStatus::Kind kind READ viewKind WRITE setViewKind NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(QString switchTitle READ switchTitle NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(Reminder* reminder READ reminder NOTIFY changed)
    Q_PROPERTY(QString intervalTitle READ intervalTitle NOTIFY changed)
    Q_PROPERTY(QString intervalUnit READ intervalUnit NOTIFY changed)
    Q_PROPERTY(int intervalMinimum READ intervalMinimum NOTIFY changed)
    Q_PROPERTY(int intervalMaximum READ intervalMaximum NOTIFY changed)
    Q_PROPERTY(QString restTitle READ restTitle NOTIFY changed)
    Q_PROPERTY(QString restUnit READ restUnit NOTIFY changed)
    Q_PROPERTY(int restMinimum READ restMinimum NOTIFY changed)
    Q_PROPERTY(int restMaximum READ restMaximum NOTIFY changed)
    Q_PROPERTY(QString previewTitle READ previewTitle NOTIFY changed)
    Q_PROPERTY(bool previewEnabled READ previewEnabled NOTIFY changed)

public:
    explicit ReminderSectionStatus(QObject* parent = nullptr);

    KindStatus::Kind viewKind() const { return KindStatus::viewKind(m_kind); }
    void setViewKind(KindStatus::Kind kind);

    QString header() const;
    QString footer() const;
    QString switchTitle() const;
    QColor accent() const;
    // The reminder of the section's kind, whose switch, interval and rest the rows bind; null
    // without a model.
    Reminder* reminder() const;

    QString intervalTitle() const;
    QString intervalUnit() const;
    int intervalMinimum() const;
    int intervalMaximum() const;

    QString restTitle() const;
    QString restUnit() const;
    int restMinimum() const;
    int restMaximum() const;

    QString previewTitle() const;
    // A full rest of the current length that closes itself, without notification or sound.
    bool previewEnabled() const;
    // Does nothing unless previewEnabled() holds.
    Q_INVOKABLE void preview();

protected:
    // Called by setModel for each new model; starts following its pause state.
    void attach(AppModel& model) override;

private:
    // False means stand, as setKindValue stores no other kind.
    bool eyes() const { return m_kind == ReminderKind::eyes; }

    ReminderKind m_kind = ReminderKind::eyes;
    // The pause state last seen. previewEnabled() reads this copy, so it must be updated before
    // changed is emitted.
    bool m_paused = false;
};
