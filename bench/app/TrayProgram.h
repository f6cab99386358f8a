#pragma once

#include "FreshHome.h"
#include "platform/ChildProcess.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <xcb/xcb.h>

class PrivateDesktop;

// One launch of a tray program on the private desktop, from a home of its own. Stopped, and its
// home removed, when this goes.
class TrayProgram {
public:
    TrayProgram(PrivateDesktop& desktop, QString program);

    // Kovani's settings document, to be found at start; false when it could not be written.
    bool writeSettings(const QJsonObject& document);
    // What Kovani's settings file holds now (empty when there is none).
    QJsonObject settings() const;

    // Launches it and waits for its icon in the tray: the milliseconds from launch to the icon
    // embedded and mapped, or nothing when it did not come.
    std::optional<double> start();
    qint64 pid() const { return m_pid; }
    xcb_window_t icon() const { return m_icon; }
    // The end of what it wrote to its standard output and error, for reports of failure.
    QString outputTail() const;

private:
    PrivateDesktop& m_desktop;
    QString m_program;
    FreshHome m_home;
    ChildProcess m_process;
    qint64 m_pid = 0;
    xcb_window_t m_icon = XCB_NONE;
};
