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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printRow(const char* what, const std::vector<double>& values, const char* unit) {
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    std::printf("%-22s median %8.2f%s   min %8.2f%s   max %8.2f%s\n", what, median(values), unit,
                *lo, unit, *hi, unit);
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
    printRow("login window", times, " ms");
    printRow("empty window", baseline, " ms");
    printRow("ratio (pair by pair)", ratios, "  ");
    std::printf("ratio of medians %.2f (goal: at or below 2)\n", median(times) / median(baseline));
    return 0;
}
