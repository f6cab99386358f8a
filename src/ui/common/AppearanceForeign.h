#pragma once

#include "ui/common/Appearance.h"

#include <QObject>
#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;

// The appearance as QML knows it: a singleton, the one the application handed to the engine.
struct AppearanceForeign {
    Q_GADGET
    QML_FOREIGN(Appearance)
    QML_NAMED_ELEMENT(Appearance)
    QML_SINGLETON

public:
    // The engine's own appearance: null (with a warning) for an engine that was given none.
    static Appearance* create(QQmlEngine* qml, QJSEngine* js);
};
