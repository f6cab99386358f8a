/*
 * Runs an X server as a child process and learns its display number through a pipe whose write end
 * the child inherits. start() builds the argument list, forks, then blocks in readDisplayNumber()
 * until the server reports or fails to. The destructor ends the child with SIGTERM and reaps it.
 */
#include "platform/x11/XvfbServer.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int startTimeoutMs = 10000;

// The display number Xvfb writes to its -displayfd once it is ready, or empty.
QByteArray readDisplayNumber(int fd)
{
    QByteArray number;
    pollfd ready{fd, POLLIN, 0};
    char c = 0;
    // The timeout applies to each byte, not to the whole number; a server that exits early ends
    // the loop through end of file.
    while (poll(&ready, 1, startTimeoutMs) > 0 && read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    return c == '\n' ? number : QByteArray();
}

} // namespace

XvfbServer::~XvfbServer()
{
    // A failed fork leaves -1 here, and kill(-1) would signal every process we may signal.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

bool XvfbServer::start()
{
    return start({"Xvfb", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
}

bool XvfbServer::start(const std::vector<std::string>& command, bool quiet)
{
    std::array<int, 2> pipeFds{};
    if (command.empty() || pipe2(pipeFds.data(), O_CLOEXEC) != 0)
        return false;
    // Everything the child needs is made before the fork: after it, only exec is safe.
    const int writeFd = dup(pipeFds[1]); // a copy without close-on-exec, for the server
    const std::string fdArgument = std::to_string(writeFd);
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 3);
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(const_cast<char*>("-displayfd"));
    arguments.push_back(const_cast<char*>(fdArgument.c_str()));
    arguments.push_back(nullptr);
    const int nowhere = quiet ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would come, so the child
        // leaves by itself.
        if (getppid() != parent)
            _exit(127);
        if (nowhere >= 0) {
            dup2(nowhere, STDOUT_FILENO);
            dup2(nowhere, STDERR_FILENO);
        }
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    // Both write ends must be closed here, or a dead server would never show as end of file.
    close(writeFd);
    if (nowhere >= 0)
        close(nowhere);
    close(pipeFds[1]);
    if (m_pid > 0) {
        QByteArray number = readDisplayNumber(pipeFds[0]);
        if (!number.isEmpty())
            m_display = number.prepend(':');
    }
    close(pipeFds[0]);
    return !m_display.isEmpty();
}
