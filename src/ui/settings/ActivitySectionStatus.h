#pragma once

#include "ui/common/ModelStatus.h"

#include <QVariantList>
#include <QVariantMap>

// The "While you work" section of the reminder page: time away counts as a rest, and what a due
// rest may wait for. Each wait is {title, on, available, note}, as time away is; a choice this
// desktop cannot watch is shown off and disabled, its note saying why.
class ActivitySectionStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(QString awayTitle READ awayTitle NOTIFY changed)
    Q_PROPERTY(bool awayOn READ awayOn NOTIFY changed)
    Q_PROPERTY(bool awayAvailable READ awayAvailable NOTIFY changed)
    Q_PROPERTY(QString awayNote READ awayNote NOTIFY changed)
    Q_PROPERTY(QString waitTitle READ waitTitle NOTIFY changed)
    Q_PROPERTY(QVariantList waits READ waits NOTIFY changed)

public:
    explicit ActivitySectionStatus(QObject* parent = nullptr);

    QString header() const;
    QString footer() const;
    QString awayTitle() const { return away().value(QStringLiteral("title")).toString(); }
    bool awayOn() const { return away().value(QStringLiteral("on")).toBool(); }
    bool awayAvailable() const { return away().value(QStringLiteral("available")).toBool(); }
    QString awayNote() const { return away().value(QStringLiteral("note")).toString(); }
    QString waitTitle() const;
    // By WaitReason.
    QVariantList waits() const;

    Q_INVOKABLE void setAwayOn(bool on);
    Q_INVOKABLE void setWaitOn(int index, bool on);

private:
    QVariantMap away() const;
    QVariantMap choice(const QString& title, bool on, bool available,
                       UnavailableReason reason) const;
    QString unavailableNote(UnavailableReason reason) const;
};
