#pragma once

#include "engine/AppModel.h"

#include <QObject>
#include <QtQml/qqml.h>

// The model as QML knows it: handed to the views by the application, which owns it, and never
// made in QML.
struct AppModelForeign {
    Q_GADGET
    QML_FOREIGN(AppModel)
    QML_NAMED_ELEMENT(AppModel)
    QML_UNCREATABLE("The application makes the model.")
};
