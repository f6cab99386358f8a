#pragma once

#include <QtGlobal>

#include <map>

// What a running process has used, read from /proc: CPU time and context switches of each of its
// threads, and its proportional share of memory.
class ProcessStats {
public:
    struct Usage {
        qint64 cpuNanoseconds = 0;
        // Voluntary and involuntary: each is a time the thread went off the CPU.
        qint64 switches = 0;
    };
    using Threads = std::map<qint64, Usage>;

    // Every thread's totals so far, by thread id; empty once the process is gone.
    static Threads threads(qint64 pid);
    // Used between two readings, summed over the threads alive at the later one; a thread that
    // started in between counts from zero.
    static Usage usedBetween(const Threads& before, const Threads& after);
    // Proportional set size, in MiB; 0 when it cannot be read.
    static double pssMegabytes(qint64 pid);
};
