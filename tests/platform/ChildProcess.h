#pragma once

#include <QProcess>

// A helper program the test starts and stops. It also ends when the test process dies, so a
// crashed test leaves no bus or display behind.
class ChildProcess {
public:
    ChildProcess();
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    QProcess& process() { return m_process; }
    bool start(const QString& program, const QStringList& arguments);
    // The first line the program writes to its standard output, or empty after the time-out.
    QByteArray readLine(int timeoutMs);

private:
    QProcess m_process;
    QByteArray m_output;
};
