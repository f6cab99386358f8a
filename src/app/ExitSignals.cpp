/*
 * Passes exit signals from the handler to the event loop: handle writes the signal number as one
 * byte to pipeEnds[0], the notifier sees pipeEnds[1] become readable, and drain emits received.
 * The descriptors are global because a signal handler is given no object, so only one instance may
 * exist at a time.
 */
#include "app/ExitSignals.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::array<int, 2> pipeEnds{-1, -1};
constexpr std::array handled{SIGTERM, SIGINT, SIGHUP};

} // namespace

ExitSignals::ExitSignals(QObject* parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds.data()) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ExitSignals::drain);
    struct sigaction action {};
    action.sa_handler = &ExitSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : handled)
        ::sigaction(signalNumber, &action, nullptr);
}

ExitSignals::~ExitSignals()
{
    // The handlers go before the descriptors are closed, so that a late signal does not write to a
    // closed or reused one.
    for (int signalNumber : handled)
        ::signal(signalNumber, SIG_DFL);
    for (int& end : pipeEnds) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void ExitSignals::handle(int signalNumber)
{
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
}

void ExitSignals::drain()
{
    unsigned char byte = 0;
    if (::read(pipeEnds[1], &byte, 1) == 1)
        emit received(byte);
}
