#pragma once

// Timing helpers shared by the search and want-list benchmarks: best of five warm runs, and the
// baseline of reading the same file front to back in 4 MB blocks.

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

// Reads the whole file in 4 MB blocks; returns the bytes read (so the reads are not dropped).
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
        total += got + block[0];
    }
    return total;
}

inline void printPair(const char* what, Pair times) {
    std::printf("%-48s %9.1f ms   baseline (read in 4 MB blocks) %7.1f ms   ratio %.2f\n", what,
                times.operation, times.baseline, times.operation / times.baseline);
}

}  // namespace bench
