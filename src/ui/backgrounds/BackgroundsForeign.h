#pragma once

#include "backgrounds/Backgrounds.h"

#include <QObject>
#include <QtQml/qqml.h>

// The backgrounds' services as QML knows them: handed to the views by the application, which
// owns them, and never made in QML.
struct BackgroundsForeign {
    Q_GADGET
    QML_FOREIGN(Backgrounds)
    QML_NAMED_ELEMENT(Backgrounds)
    QML_UNCREATABLE("The application makes the backgrounds.")
};
