/*
 * Runs one program for a test: start waits until it is up, and readLine hands out its output line
 * by line.
 */
#include "platform/ChildProcess.h"

#include <csignal>
#include <sys/prctl.h>

ChildProcess::ChildProcess()
{
    // Runs in the child before the program is loaded, so the request applies to the child.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

ChildProcess::~ChildProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool ChildProcess::start(const QString& program, const QStringList& arguments)
{
    m_process.start(program, arguments);
    return m_process.waitForStarted();
}

QByteArray ChildProcess::readLine(int timeoutMs)
{
    while (!m_output.contains('\n')) {
        if (!m_process.waitForReadyRead(timeoutMs))
            return {};
        m_output += m_process.readAllStandardOutput();
    }
    const qsizetype end = m_output.indexOf('\n');
    QByteArray line = m_output.left(end);
    // Anything after the line break stays buffered for the next call.
    m_output.remove(0, end + 1);
    return line;
}
