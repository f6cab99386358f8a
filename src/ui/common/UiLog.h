#pragma once

#include <QLoggingCategory>

// The views' messages: QML that fails to load.
Q_DECLARE_LOGGING_CATEGORY(uiLog)
