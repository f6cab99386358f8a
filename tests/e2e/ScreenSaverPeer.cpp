// A stand-in for the desktop's screen saver on the session bus of $DBUS_SESSION_BUS_ADDRESS: it
// owns org.freedesktop.ScreenSaver, as a real one does (lock signals from anyone else are
// ignored), prints "ready", then for each line "lock" or "unlock" on its input sends
// ActiveChanged(true or false) and prints "sent" once the bus has passed it on.

#include "platform/BusPeer.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver");

void answer(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BusPeer peer(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    if (!peer.bus().isConnected() || !peer.own(screenSaver)) {
        std::fprintf(stderr, "cannot own %s on the session bus\n", qPrintable(screenSaver));
        return 1;
    }
    answer("ready");
    for (std::string line; std::getline(std::cin, line);) {
        if (line != "lock" && line != "unlock") {
            answer("unknown");
            continue;
        }
        peer.emitSignal({QStringLiteral("/org/freedesktop/ScreenSaver"),
                         screenSaver,
                         QStringLiteral("ActiveChanged"),
                         {line == "lock"}});
        answer("sent");
    }
    return 0;
}
