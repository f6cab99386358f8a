#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One switch of the "While you work" section. A choice this desktop cannot watch is shown off
// and disabled, its note saying why.
struct ActivityChoice {
    Q_GADGET
    QML_VALUE_TYPE(activityChoice)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool on MEMBER on)
    Q_PROPERTY(bool available MEMBER available)
    Q_PROPERTY(QString note MEMBER note)

public:
    QString title;
    bool on = false;
    bool available = false;
    QString note;
};
