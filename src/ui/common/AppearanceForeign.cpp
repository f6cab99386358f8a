/*
 * Hands QML the appearance held by its ViewEngine instead of making a new one.
 */
#include "ui/common/AppearanceForeign.h"

#include "ui/common/UiLog.h"
#include "ui/common/ViewEngine.h"

Appearance* AppearanceForeign::create(QQmlEngine* qml, QJSEngine* /*js*/)
{
    auto* engine = qobject_cast<ViewEngine*>(qml);
    if (!engine) {
        qCWarning(uiLog) << "Appearance is there only in an engine that was handed one";
        return nullptr;
    }
    Appearance* appearance = &engine->appearance();
    // Without this the QML engine would treat the singleton as its own and delete it.
    QQmlEngine::setObjectOwnership(appearance, QQmlEngine::CppOwnership);
    return appearance;
}
