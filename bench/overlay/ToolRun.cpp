/*
 * Starts the command's first element as a program with the rest as its arguments; only a normal
 * exit with code 0 within ten seconds counts as success.
 */
#include "ToolRun.h"

#include <QLatin1Char>
#include <QProcess>

bool runTool(const QStringList& command, const QProcessEnvironment& environment, QString& error)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(command.first(), command.mid(1));
    if (process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    error = QStringLiteral("%1 failed: %2")
                .arg(command.join(QLatin1Char(' ')),
                     QString::fromLocal8Bit(process.readAllStandardError()));
    return false;
}
