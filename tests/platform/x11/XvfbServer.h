#pragma once

#include <QByteArray>

#include <string>
#include <sys/types.h>
#include <vector>

// A private X server for one test program, on a display number the server picks itself from the
// free ones. Stopped when this object goes, and killed with the test if the test dies.
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server and waits until it takes connections; false when it did not.
    bool start();
    // The same with another server's command line (one that takes -displayfd, as Xorg does);
    // quiet, its own output goes nowhere (for a server that keeps a log).
    bool start(const std::vector<std::string>& command, bool quiet = false);
    // ":N", once started.
    QByteArray display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QByteArray m_display;
};
