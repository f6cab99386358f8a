#pragma once

#include "ui/common/KindStatus.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One of today's rests on the history page: when it opened, its kind, how it ended and how long
// it lasted.
struct HistoryRestRow {
    Q_GADGET
    QML_VALUE_TYPE(historyRestRow)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(KindStatus::Kind kind MEMBER kind)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString ending MEMBER ending)
    Q_PROPERTY(QString length MEMBER length)
    Q_PROPERTY(bool taken MEMBER taken)
    Q_PROPERTY(bool dodged MEMBER dodged)

public:
    QString time;
    KindStatus::Kind kind = KindStatus::Kind::Eyes;
    QString title;
    QString ending;
    QString length;
    bool taken = false;
    bool dodged = false;
};
