/*
 * Runs a second X client as a child process and talks to it through its pipes. The constructor
 * waits for the first line, linesUntil() collects later ones, and the destructor closes the
 * child's input and kills it if it does not finish in time.
 */
#include "platform/x11/OtherXClient.h"

#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr int waitMs = 10000;

// Runs in the child before the program starts, so the child does not outlive a crashed test.
void dieWithParent()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

} // namespace

OtherXClient::OtherXClient(const QStringList& arguments)
{
    m_process.setChildProcessModifier(dieWithParent);
    m_process.start(QStringLiteral(KOVANI_OTHER_X_CLIENT), arguments);
    // Output may arrive in pieces, so this waits for a whole line; a timeout or early exit ends
    // it.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(waitMs)) {
    }
    m_answer = QString::fromUtf8(m_process.readLine()).trimmed();
}

OtherXClient::~OtherXClient()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(waitMs))
        m_process.kill();
    m_process.waitForFinished(waitMs);
}

// The result ends with the wanted line only if it came; otherwise it holds what arrived before the
// wait failed.
QStringList OtherXClient::linesUntil(const QString& last)
{
    QStringList lines;
    while (lines.isEmpty() || lines.last() != last) {
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(waitMs))
            break;
        while (m_process.canReadLine() && (lines.isEmpty() || lines.last() != last))
            lines << QString::fromUtf8(m_process.readLine()).trimmed();
    }
    return lines;
}

unsigned OtherXClient::modifierState()
{
    return OtherXClient({QStringLiteral("modifiers")}).answer().toUInt(nullptr, 16);
}

bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.setChildProcessModifier(dieWithParent);
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(waitMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}
