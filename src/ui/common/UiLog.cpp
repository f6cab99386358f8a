#include "ui/common/UiLog.h"

// Warnings and worse are shown; debug and info only when QT_LOGGING_RULES asks for "kovani.ui".
Q_LOGGING_CATEGORY(uiLog, "kovani.ui", QtWarningMsg)
