#include "engine/EngineLog.h"

// Warnings and worse are shown; debug and info only when QT_LOGGING_RULES asks for "kovani.engine".
Q_LOGGING_CATEGORY(engineLog, "kovani.engine", QtWarningMsg)
