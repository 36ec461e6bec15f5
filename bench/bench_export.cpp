// Times the spreadsheet export of a catalogue against reading the same catalogue in 4 MB blocks
// and replacing a file of as many bytes as the export writes, the same way the export replaces
// its file (written beside it, synced, renamed over it), and prints the memory that the real
// export screen adds above idle.
// Usage (QT_QPA_PLATFORM=offscreen is set when missing):
//   bench_export <catalogue.num> [runs]
//       timings on the catalogue, each operation taking turns with its baseline, runs times
//       (default 7): median and range of the times and of the ratio of each pair
//   bench_export --sparse <bytes> <folder>
//       a sparse catalogue of bytes / 3224 records (nearly all of them zero bytes: empty fields)
//       made in a scratch folder inside folder: the screen's memory while open and after an
//       export, which writes every row; refuses when the folder lacks room for the export file

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTableView>
#include <QTemporaryDir>

#include "BenchCommon.h"
#include "BenchPlatform.h"
#include "DiskIo.h"
#include "ExpEuro_01.h"
#include "ExportWriter.h"
#include "Platform.h"
#include "RecordEditor.h"

namespace {

constexpr qint64 kBlock = qint64{4} << 20;

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Sample {
    double wall;  // ms
    double cpu;   // ms, user + system of this process
};

Sample measure(const std::function<void()>& run) {
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = cpuMs();
    run();
    return {
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
        cpuMs() - cpu};
}

struct Spread {
    double median;
    double low;
    double high;
};

Spread spread(const std::vector<double>& values) {
    return {bench::median(values), *std::min_element(values.begin(), values.end()),
            *std::max_element(values.begin(), values.end())};
}

// An operation and its baseline in turns (which goes first alternates), after one warm-up call
// each; the ratio is taken within each pair, so a busy moment weighs on both sides of it.
void compare(const char* what, const std::function<void()>& operation, const char* against,
             const std::function<void()>& baseline, int runs) {
    operation();
    baseline();
    std::vector<double> op;
    std::vector<double> opCpu;
    std::vector<double> base;
    std::vector<double> ratio;
    for (int i = 0; i < runs; ++i) {
        Sample a{};
        Sample b{};
        if (i % 2 == 0) {
            a = measure(operation);
            b = measure(baseline);
        } else {
            b = measure(baseline);
            a = measure(operation);
        }
        op.push_back(a.wall);
        opCpu.push_back(a.cpu);
        base.push_back(b.wall);
        ratio.push_back(a.wall / b.wall);
    }
    const Spread o = spread(op);
    const Spread b = spread(base);
    const Spread r = spread(ratio);
    std::printf("%s: median %.1f ms [%.1f-%.1f] (cpu %.1f)\n", what, o.median, o.low, o.high,
                bench::median(opCpu));
    std::printf("  %s: median %.1f ms [%.1f-%.1f]\n", against, b.median, b.low, b.high);
    std::printf("  ratio: median %.2f [%.2f-%.2f] over %d pairs\n", r.median, r.low, r.high, runs);
}

// Replaces path with size bytes as the export replaces its file: written beside it, synced,
// renamed over it.
void replaceWith(const QString& path, qint64 size) {
    static const std::vector<char> block(static_cast<std::size_t>(kBlock), 'x');
    ReplacingFile file(path);
    bool ok = file.open();
    for (qint64 left = size; ok && left > 0;) {
        const qint64 n = std::min(left, kBlock);
        ok = file.write(block.data(), n);
        left -= n;
    }
    if (!ok || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Takes every byte and keeps none: the export's own work without the file system's.
class NullDevice final : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override { return size; }
};

// Answers yes to exporting and no to opening the file; any other notice is a failure.
double mb(long kb) {
    return kb / 1024.0;
}

// The real export screen on the catalogue: shown (which fills it), scrolled to the middle and
// the end so the view asks for rows there, then one export. Prints memory above idle.
void screenMemory(const QString& catalogue, const QString& folder) {
    const long idle = bench::residentKb();
    BenchPlatform platform(folder);
    BenchEditor editor(catalogue);
    {
        TfrmExpEuro_01 screen(platform, editor, nullptr);
        const Sample open = measure([&] {
            screen.show();
            QApplication::processEvents();
            auto* grid = screen.findChild<QTableView*>(QStringLiteral("grdRecords"));
            QScrollBar* bar = grid->verticalScrollBar();
            for (const int at : {bar->maximum() / 2, bar->maximum()}) {
                bar->setValue(at);
                QApplication::processEvents();
            }
        });
        const long shown = bench::residentKb();
        const int rows =
            screen.findChild<QTableView*>(QStringLiteral("grdRecords"))->model()->rowCount();
        const Sample exported = measure([&] { screen.cmdEsportaClick(); });
        const long after = bench::residentKb();
        const qint64 bytes = QFileInfo(folder + kExportFileName).size();
        if (platform.failed || platform.asked != 2) {
            std::fprintf(stderr, "the export failed\n");
            std::exit(1);
        }
        std::printf(
            "screen: %d rows; opened, filled and scrolled in %.0f ms; exported %.1f MB "
            "in %.0f ms\n",
            rows, open.wall, bytes / 1e6, exported.wall);
        std::printf(
            "memory above idle (VmRSS, idle %.1f MB; goal: at most 200 MB): screen open "
            "%.1f MB, after the export %.1f MB; peak so far %.1f MB, which counts the pages "
            "of the catalogue mapped by the scans (the system's file cache)\n",
            mb(idle), mb(shown - idle), mb(after - idle), mb(bench::statusKb("VmHWM:") - idle));
    }
}

int timings(const QString& catalogue, int runs) {
    QTemporaryDir out;
    const QString folder = out.path() + QLatin1Char('/');
    const QString exportPath = folder + kExportFileName;
    const QString baselinePath = folder + QStringLiteral("baseline.bin");
    bench::readSequentially(catalogue);  // warm cache
    std::printf("catalogue: %.1f MB\n", QFileInfo(catalogue).size() / 1e6);

    // Memory first, in a process that has not yet held a grid.
    screenMemory(catalogue, folder);
    const qint64 exportBytes = QFileInfo(exportPath).size();
    replaceWith(baselinePath, exportBytes);  // the baseline replaces an existing file too

    ExportGrid grid;
    grid.load(catalogue);
    const int rows = grid.rowCount();

    const auto read = [&] { bench::readSequentially(catalogue); };
    const auto write = [&] { replaceWith(baselinePath, exportBytes); };
    compare(
        "whole path: new grid + fill + export",
        [&] {
            ExportGrid fresh;
            fresh.load(catalogue);
            saveExport(fresh, exportPath);
        },
        "read + replace as many bytes, synced",
        [&] {
            read();
            write();
        },
        runs);
    compare(
        "fill a new grid",
        [&] {
            ExportGrid fresh;
            fresh.load(catalogue);
        },
        "read in 4 MB blocks", read, runs);
    compare(
        "export of a filled grid", [&] { saveExport(grid, exportPath); },
        "replace as many bytes, synced", write, runs);
    compare(
        "export text, no file",
        [&] {
            NullDevice sink;
            sink.open(QIODevice::WriteOnly);
            writeExport(grid, sink);
        },
        "read in 4 MB blocks", read, runs);
    // A screenful as the view asks for it, each time somewhere not yet read.
    int round = 0;
    std::vector<double> screenful;
    for (int i = 0; i < runs; ++i) {
        screenful.push_back(measure([&] {
                                const int top = (rows / 2 + 997 * ++round) % std::max(rows, 1);
                                for (int row = top; row < std::min(rows, top + 20); ++row) {
                                    for (int column = 0; column < grid.columnCount(); ++column) {
                                        grid.index(row, column).data();
                                    }
                                }
                            }).wall);
    }
    const Spread s = spread(screenful);
    std::printf("20 rows x 27 cells shown, not yet read: median %.3f ms [%.3f-%.3f]\n", s.median,
                s.low, s.high);
    std::printf("goal: whole-path ratio at most 2\n");
    return 0;
}

int sparse(qint64 size, const QString& parent) {
    QTemporaryDir out(QDir(parent).filePath(QStringLiteral("bench_export_XXXXXX")));
    if (!out.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(parent));
        return 1;
    }
    const QString folder = out.path() + QLatin1Char('/');
    const QString catalogue = folder + QStringLiteral("Sparso.num");
    const qint64 records = size / kRecordSize;
    // An empty row of the export file; the few real records add little.
    const qint64 exportBytes = records * 1412 + 4096;
    const qint64 room = QStorageInfo(folder).bytesAvailable();
    std::printf("sparse catalogue: %lld records, %.2f GB; export about %.2f GB, %.2f GB free\n",
                static_cast<long long>(records), records * double(kRecordSize) / 1e9,
                exportBytes / 1e9, room / 1e9);
    if (room < exportBytes + (qint64{1} << 30)) {
        std::fprintf(stderr, "not enough room for the export file: try a smaller size\n");
        return 3;
    }
    {
        QFile file(catalogue);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(records * kRecordSize)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(catalogue));
            return 1;
        }
        for (const qint64 position : {qint64{1}, records / 2, records}) {
            TSchedaMoneta record;
            setFieldText(record, 0, QStringLiteral("Moneta %1").arg(position));
            setFieldText(record, kWantListField, kFlagNo);
            if (!file.seek((position - 1) * kRecordSize) ||
                file.write(reinterpret_cast<const char*>(&record), kRecordSize) != kRecordSize) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(catalogue));
                return 1;
            }
        }
    }
    // Reading the holes the first time fills the page cache; the screen then reads warm, as in
    // the timings on a real catalogue.
    const Sample read = measure([&] { bench::readSequentially(catalogue); });
    const Sample warm = measure([&] { bench::readSequentially(catalogue); });
    std::printf("read in 4 MB blocks: first %.0f ms, again %.0f ms\n", read.wall, warm.wall);
    screenMemory(catalogue, folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--sparse")) {
        return sparse(args[2].toLongLong(), args[3]);
    }
    if (args.size() < 2 || args.size() > 3 || args[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr,
                     "usage: bench_export <catalogue.num> [runs]\n"
                     "       bench_export --sparse <bytes> <folder>\n");
        return 2;
    }
    return timings(args[1], args.size() == 3 ? std::max(1, args[2].toInt()) : 7);
}
