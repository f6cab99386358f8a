#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One column of the history page's week chart: a day's rests of each kind, taken and dodged.
struct WeekChartDay {
    Q_GADGET
    QML_VALUE_TYPE(weekChartDay)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool today MEMBER today)
    Q_PROPERTY(int eyesTaken MEMBER eyesTaken)
    Q_PROPERTY(int eyesDodged MEMBER eyesDodged)
    Q_PROPERTY(int standTaken MEMBER standTaken)
    Q_PROPERTY(int standDodged MEMBER standDodged)
    Q_PROPERTY(int total MEMBER total)

public:
    QString label;
    bool today = false;
    int eyesTaken = 0;
    int eyesDodged = 0;
    int standTaken = 0;
    int standDodged = 0;
    int total = 0;
};
