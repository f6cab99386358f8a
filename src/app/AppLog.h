#pragma once

#include <QLoggingCategory>

// The application shell's messages: start-up and the session bus.
Q_DECLARE_LOGGING_CATEGORY(appLog)
