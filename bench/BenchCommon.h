#pragma once

// What the benchmarks share: best of five warm runs, the baseline of reading a file front to
// back in 4 MB blocks, and the process's resident memory.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <QFile>
#include <QString>

namespace bench {

inline constexpr int kRuns = 5;

inline double millisecondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// Best wall time of kRuns calls, in milliseconds.
inline double bestOf(const std::function<void()>& run) {
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        best = std::min(best, millisecondsOf(run));
    }
    return best;
}

// Best times of an operation and its baseline, run in turns so that a busy machine slows both
// alike; one warm-up call each first.
struct Pair {
    double operation;
    double baseline;
};
inline Pair bestOfInTurns(const std::function<void()>& operation,
                          const std::function<void()>& baseline) {
    operation();
    baseline();
    Pair best{1e300, 1e300};
    for (int i = 0; i < kRuns; ++i) {
        best.baseline = std::min(best.baseline, millisecondsOf(baseline));
        best.operation = std::min(best.operation, millisecondsOf(operation));
    }
    return best;
}

// Reads the whole file in 4 MB blocks; returns the bytes read, -1 if it cannot be opened.
inline qint64 readSequentially(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return -1;
    }
    std::vector<char> block(4 << 20);
    qint64 total = 0;
    for (;;) {
        const qint64 got = file.read(block.data(), static_cast<qint64>(block.size()));
        if (got <= 0) {
            break;
        }
        total += got;
    }
    return total;
}

// Resident memory of this process in kB (VmRSS), -1 where it cannot be read.
inline long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

inline void printPair(const char* what, Pair times) {
    std::printf("%-48s %9.1f ms   baseline (read in 4 MB blocks) %7.1f ms   ratio %.2f\n", what,
                times.operation, times.baseline, times.operation / times.baseline);
}

}  // namespace bench
