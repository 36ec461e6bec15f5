// Times the spreadsheet export of a catalogue (filling the grid from the file, then writing the
// export file) against reading the same catalogue in 4 MB blocks and writing as many bytes as
// the export file holds, and prints the memory the filled grid adds.
// Usage: bench_export <catalogue.num>
//
// Each operation takes turns with its baseline, best of 5 rounds. Wall-clock times are printed
// with the process's CPU time (user + system), which a busy machine disturbs less.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchCommon.h"
#include "ExportWriter.h"

namespace {

constexpr int kRuns = 5;
constexpr qint64 kBlock = qint64{4} << 20;

struct Timing {
    double wall = 1e30;  // ms
    double cpu = 1e30;   // ms
};

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void measure(const std::function<void()>& run, Timing& best) {
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = cpuMs();
    run();
    best.cpu = std::min(best.cpu, cpuMs() - cpu);
    best.wall = std::min(
        best.wall,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count());
}

// Best times of an operation and its baseline, the two taking turns.
std::pair<Timing, Timing> compare(const std::function<void()>& operation,
                                  const std::function<void()>& baseline) {
    Timing a;
    Timing b;
    for (int i = 0; i < kRuns; ++i) {
        measure(operation, a);
        measure(baseline, b);
    }
    return {a, b};
}

Timing alone(const std::function<void()>& operation) {
    Timing t;
    for (int i = 0; i < kRuns; ++i) {
        measure(operation, t);
    }
    return t;
}

void report(const char* what, Timing operation, const char* against, Timing baseline) {
    std::printf("%-28s %7.1f ms (cpu %7.1f)   %-24s %7.1f ms (cpu %7.1f)   ratio %.2f (cpu %.2f)\n",
                what, operation.wall, operation.cpu, against, baseline.wall, baseline.cpu,
                operation.wall / baseline.wall, operation.cpu / baseline.cpu);
}

// Takes every byte and keeps none: the export's own work without the file system's.
class NullDevice final : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override { return size; }
};

// A new file each time, as the export's atomic save makes one and drops the old; synced to disk
// on request, as the atomic save does before it replaces the old file.
void writeBytes(const QString& path, qint64 size, bool sync = false) {
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    const std::vector<char> block(static_cast<std::size_t>(kBlock), 'x');
    for (qint64 left = size; left > 0;) {
        const qint64 n = std::min(left, kBlock);
        file.write(block.data(), n);
        left -= n;
    }
    file.flush();
    if (sync) {
        ::fdatasync(file.handle());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_export <catalogue.num>\n");
        return 2;
    }
    const QString catalogue = QString::fromLocal8Bit(argv[1]);
    const qint64 catalogueBytes = QFileInfo(catalogue).size();
    QTemporaryDir out;
    const QString exportPath = out.filePath(kExportFileName);
    const QString baselinePath = out.filePath(QStringLiteral("baseline.bin"));
    bench::readSequentially(catalogue);  // warm cache

    // Memory first, in a process that has not yet held any grid.
    const long before = bench::residentKb();
    auto grid = std::make_unique<ExportGrid>();
    if (!grid->load(catalogue)) {
        std::fprintf(stderr, "catalogue not fully read\n");
        return 1;
    }
    const long after = bench::residentKb();
    const int rows = grid->rowCount();
    std::printf("catalogue: %d records, %.1f MB\n", rows, catalogueBytes / 1e6);
    std::printf("grid memory added (VmRSS): %.1f MB (limit: catalogue + 100 MB = %.1f MB)\n",
                (after - before) / 1024.0, catalogueBytes / 1e6 + 100);

    // A screenful of cells as the view asks for them, in the middle of the grid.
    const Timing screenful = alone([&] {
        const int top = rows / 2;
        for (int row = top; row < std::min(rows, top + 20); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                grid->index(row, column).data();
            }
        }
    });

    saveExport(*grid, exportPath);
    const qint64 exportBytes = QFileInfo(exportPath).size();
    std::printf("export file: %.1f MB\n", exportBytes / 1e6);

    const auto read = [&] { bench::readSequentially(catalogue); };
    const auto write = [&] { writeBytes(baselinePath, exportBytes); };
    const auto [fill, readTime] = compare([&] { grid->load(catalogue); }, read);
    report("fill grid from file", fill, "read in 4 MB blocks", readTime);
    const auto [save, writeTime] = compare([&] { saveExport(*grid, exportPath); }, write);
    report("write export (atomic save)", save, "write as many bytes", writeTime);
    const Timing synced = alone([&] { writeBytes(baselinePath, exportBytes, true); });
    std::printf("%-28s %7.1f ms (cpu %7.1f)   ratio of atomic save to it %.2f\n",
                "write as many bytes + sync", synced.wall, synced.cpu, save.wall / synced.wall);
    const Timing text = alone([&] {
        NullDevice sink;
        sink.open(QIODevice::WriteOnly);
        writeExport(*grid, sink);
    });
    std::printf("%-28s %7.1f ms (cpu %7.1f)\n", "export text, no file", text.wall, text.cpu);
    const auto [whole, baseline] = compare(
        [&] {
            ExportGrid fresh;
            fresh.load(catalogue);
            saveExport(fresh, exportPath);
        },
        [&] {
            read();
            write();
        });
    report("new grid + fill + write", whole, "read + write baseline", baseline);
    std::printf("target: ratio <= 2\n");
    std::printf("%-28s %7.3f ms\n", "20 rows x 27 cells shown", screenful.wall);
    return 0;
}
