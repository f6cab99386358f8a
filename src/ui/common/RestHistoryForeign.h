#pragma once

#include "history/RestHistory.h"

#include <QObject>
#include <QtQml/qqml.h>

// The record of rests as QML knows it: the application opens it and hands it to the views.
struct RestHistoryForeign {
    Q_GADGET
    QML_FOREIGN(RestHistory)
    QML_NAMED_ELEMENT(RestHistory)
    QML_UNCREATABLE("The application opens the history.")
};
