#pragma once

#include <QLoggingCategory>

// The engine's messages: the settings file it cannot read or keep.
Q_DECLARE_LOGGING_CATEGORY(engineLog)
