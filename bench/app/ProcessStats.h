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
    struct Memory {
        // Proportional set size: pages shared with other processes count in part, so it moves
        // when other programs map the same libraries.
        double pssMb = 0;
        // Unique set size: the pages no other process maps.
        double ussMb = 0;
    };
    // In MiB; zeros when it cannot be read.
    static Memory memory(qint64 pid);
};
