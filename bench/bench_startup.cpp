// Start-up to the first paint of the login window, against an empty window program linked with
// the same Qt modules. Each run starts the program as a new process and times it until it
// reports its first paint (VANTORIO_EXIT_AFTER_FIRST_PAINT); the two programs run in turns.
// Usage: bench_startup [runs] [program] [empty program]   (QT_QPA_PLATFORM=offscreen by default)

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include "BenchCommon.h"

namespace {

// Milliseconds from starting the program to its "painted" line; negative on failure.
double timeToFirstPaint(const QString& program) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QByteArray out;
    while (!out.contains("painted") && process.waitForReadyRead(30000)) {
        out += process.readAllStandardOutput();
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (!out.contains("painted")) {
        process.kill();
    }
    process.waitForFinished(30000);
    return out.contains("painted") ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(VANTORIO);
    const QString empty = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(EMPTY);
    qputenv("VANTORIO_EXIT_AFTER_FIRST_PAINT", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    // One warm-up each: libraries and fonts in the page cache.
    if (timeToFirstPaint(program) < 0 || timeToFirstPaint(empty) < 0) {
        std::fprintf(stderr, "a program did not report its first paint\n");
        return 1;
    }
    std::vector<double> times;
    std::vector<double> baseline;
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
        const double b = timeToFirstPaint(empty);
        const double t = timeToFirstPaint(program);
        if (t < 0 || b < 0) {
            std::fprintf(stderr, "a program did not report its first paint\n");
            return 1;
        }
        times.push_back(t);
        baseline.push_back(b);
        ratios.push_back(t / b);
    }
    std::printf("start to first paint, %d runs in turns (platform %s)\n", runs,
                qgetenv("QT_QPA_PLATFORM").constData());
    bench::printRow("login window", times, " ms", 22);
    bench::printRow("empty window", baseline, " ms", 22);
    bench::printRow("ratio (pair by pair)", ratios, "  ", 22);
    std::printf("ratio of medians %.2f (goal: at or below 2)\n",
                bench::median(times) / bench::median(baseline));
    return 0;
}
