/*
 * Reads a process's use from text files under /proc and turns them into numbers. A caller takes
 * two snapshots with threads() and hands them, earlier one first, to usedBetween(); memory()
 * stands on its own. Nothing is kept between calls, and a file that cannot be read counts as
 * empty.
 */
#include "ProcessStats.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number after "name:" on its line of a /proc status-like file, or 0.
qint64 field(const QByteArray& text, const QByteArray& name)
{
    // The newline ties the name to the start of a line; without it, "voluntary_ctxt_switches:"
    // would also match inside "nonvoluntary_ctxt_switches:".
    const qsizetype at = text.indexOf(QByteArray('\n' + name + ':'));
    if (at < 0)
        return 0;
    // Skips the newline, the name and the colon. For "\nPss:  2048 kB\n", at is 0 and start is 5;
    // the trimmed rest is "2048 kB", and its first word gives 2048.
    const qsizetype start = at + name.size() + 2;
    const qsizetype end = text.indexOf('\n', start);
    return text.mid(start, end < 0 ? -1 : end - start).trimmed().split(' ').value(0).toLongLong();
}

} // namespace

ProcessStats::Threads ProcessStats::threads(qint64 pid)
{
    Threads threads;
    const QString folder = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString task = folder + QLatin1Char('/') + tid;
        // The first field is the time spent on the CPU, in nanoseconds; clock ticks are too coarse.
        const QByteArray schedstat = readAll(task + QStringLiteral("/schedstat"));
        // The added newline lets field() find the first line too. An unread file therefore has
        // size 1, not 0.
        const QByteArray status = '\n' + readAll(task + QStringLiteral("/status"));
        if (schedstat.isEmpty() || status.size() < 2)
            continue; // the thread ended while we looked
        threads[tid.toLongLong()] = {
            .cpuNanoseconds = schedstat.split(' ').value(0).toLongLong(),
            .switches = field(status, "voluntary_ctxt_switches") +
                        field(status, "nonvoluntary_ctxt_switches"),
        };
    }
    return threads;
}

ProcessStats::Usage ProcessStats::usedBetween(const Threads& before, const Threads& after)
{
    Usage used;
    for (const auto& [tid, later] : after) {
        const auto earlier = before.find(tid);
        // With thread 7 going from 5 to 8 ms and a new thread 9 at 2 ms, the sum is 3 + 2 = 5 ms.
        const Usage start = earlier == before.end() ? Usage{} : earlier->second;
        used.cpuNanoseconds += later.cpuNanoseconds - start.cpuNanoseconds;
        used.switches += later.switches - start.switches;
    }
    return used;
}

ProcessStats::Memory ProcessStats::memory(qint64 pid)
{
    // The file counts in kB, so 2048 becomes 2.0.
    const QByteArray rollup = '\n' + readAll(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    return {
        .pssMb = static_cast<double>(field(rollup, "Pss")) / 1024.0,
        .ussMb =
            static_cast<double>(field(rollup, "Private_Clean") + field(rollup, "Private_Dirty")) /
            1024.0,
    };
}
