#pragma once

#include "update/UpdateCenter.h"

#include <QObject>
#include <QtQml/qqml.h>

// The update checks as QML knows them: the application makes the one centre the views share.
struct UpdateCenterForeign {
    Q_GADGET
    QML_FOREIGN(UpdateCenter)
    QML_NAMED_ELEMENT(UpdateCenter)
    QML_UNCREATABLE("The application makes the update centre.")
};
