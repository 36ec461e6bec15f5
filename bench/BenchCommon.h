#pragma once

// What the benchmarks share: best of five warm runs, the baseline of reading a file front to
// back in 4 MB blocks, and the process's resident memory.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <QEvent>
#include <QFile>
#include <QObject>
#include <QString>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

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

// Best times of several operations, run in turns after one warm-up call each.
inline std::vector<double> bestOfEachInTurns(const std::vector<std::function<void()>>& runs) {
    for (const auto& run : runs) {
        run();
    }
    std::vector<double> best(runs.size(), 1e300);
    for (int i = 0; i < kRuns; ++i) {
        for (std::size_t r = 0; r < runs.size(); ++r) {
            best[r] = std::min(best[r], millisecondsOf(runs[r]));
        }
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

// Drops the file from the system's cache and reads it back once, so that it is cached as after
// a read from disk: a file just written may sit in the cache in smaller pieces, which makes
// mapping it slower. False where that cannot be done.
inline bool refillCache(const QString& path) {
#ifdef Q_OS_UNIX
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const int handle = file.handle();
    if (::fdatasync(handle) != 0 || ::posix_fadvise(handle, 0, 0, POSIX_FADV_DONTNEED) != 0) {
        return false;
    }
    file.close();
    return readSequentially(path) >= 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// A /proc/self/status figure in kB (VmRSS:, VmHWM:, RssAnon:), -1 where it cannot be read.
inline long statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// Resident memory of this process in kB (VmRSS), -1 where it cannot be read.
inline long residentKb() {
    return statusKb("VmRSS:");
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One line: the median, the smallest and the largest of a series.
inline void printRow(const char* what, const std::vector<double>& values, const char* unit,
                     int width = 34) {
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    std::printf("%-*s median %8.2f%s   min %8.2f%s   max %8.2f%s\n", width, what, median(values),
                unit, *lo, unit, *hi, unit);
}

// Counts the paint events of the widget it watches: a step is timed with its paint.
class PaintCounter final : public QObject {
public:
    using QObject::QObject;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

inline void printPair(const char* what, Pair times) {
    std::printf("%-48s %9.1f ms   baseline (read in 4 MB blocks) %7.1f ms   ratio %.2f\n", what,
                times.operation, times.baseline, times.operation / times.baseline);
}

// An operation against the plain read and, where measured (> 0), a database's query.
inline void printAgainst(const char* what, double operation, double read, double query) {
    std::printf("%-48s %8.1f ms   read %7.1f ms  ratio %.2f", what, operation, read,
                operation / read);
    if (query > 0) {
        std::printf("   SQLite %7.1f ms  ratio %.2f", query, operation / query);
    }
    std::printf("\n");
}

}  // namespace bench
