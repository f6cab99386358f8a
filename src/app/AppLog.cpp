#include "app/AppLog.h"

// Warnings and worse are shown; debug and info only when QT_LOGGING_RULES asks for "kovani.app".
Q_LOGGING_CATEGORY(appLog, "kovani.app", QtWarningMsg)
