// One slide-show step (open the catalogue, read the record whose turn it is, close, load its
// photo, repaint the picture on the shown screen) on a small and on a large catalogue. A step reads
// one record, so both should take the same time; reading the whole large file in 4 MB blocks is the
// baseline it must stay far below. Usage: bench_slideshow <small.num> <large.num>   (catalogues
// from tools/make_catalogue)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "Archivio.h"
#include "BenchCommon.h"
#include "BenchPlatform.h"
#include "Foto.h"
#include "RecordEditor.h"
#include "Scheda.h"
#include "Slideshow_Euro_01.h"
#include "Widgets.h"

namespace {

constexpr int kRuns = 5;

template <typename F>
double bestMs(F&& run) {
    double best = std::numeric_limits<double>::max();
    run();  // warm the cache
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

struct Result {
    qint64 records = 0;
    qint64 position = 0;
    bool photo = false;
    double stepMs = 0;
    double recordMs = 0;  // the catalogue part of the step alone
    double readMs = 0;
};

bool measure(const QString& path, Result& result) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        std::fprintf(stderr, "no catalogue %s\n", qPrintable(path));
        return false;
    }
    const QString folder = info.absolutePath() + QLatin1Char('/');
    const QString name = info.completeBaseName();
    result.records = info.size() / kRecordSize;
    if (result.records == 0) {
        std::fprintf(stderr, "empty catalogue %s\n", qPrintable(path));
        return false;
    }
    // The last record that has a photo, so both catalogues time the same kind of step.
    result.position = result.records;
    for (qint64 p = result.records; p > 0 && p > result.records - 1000; --p) {
        if (QFileInfo::exists(FileFoto(folder, name, p))) {
            result.position = p;
            result.photo = true;
            break;
        }
    }

    BenchPlatform platform(folder);
    BenchEditor editor;
    editor.current = {info.absoluteFilePath(), name, std::nullopt};
    TfrmSlideshow_Euro_01 screen(platform, editor);
    // Shown, so that the step's picture is painted as on the screen. Its own timer never ticks
    // here: no event loop runs after this.
    screen.show();
    QApplication::processEvents();
    auto* picture = screen.findChild<PictureView*>(QStringLiteral("imgFoto"));
    bench::PaintCounter paints;
    picture->installEventFilter(&paints);
    auto* counter = screen.findChild<QLabel*>(QStringLiteral("lblPosizione"));
    const QString before = QString::number(result.position - 1);
    const QString after = QString::number(result.position);
    bool ok = true;
    result.stepMs = bestMs([&] {
        counter->setText(before);
        const int painted = paints.paints;
        screen.cmdAvantiClick();
        picture->repaint();
        ok = ok && counter->text() == after && paints.paints == painted + 1;
    });
    result.recordMs = bestMs([&] {
        try {
            TArchivio catalogue;
            catalogue.Apri(editor.current.Percorso);
            ok = ok && catalogue.NumeroSchede() == result.records;
            catalogue.LeggiScheda(result.position);
            catalogue.Chiudi();
        } catch (const AccessError&) {
            ok = false;
        }
    });
    result.readMs = bestMs([&] { ok = ok && bench::readSequentially(path) == info.size(); });
    if (!ok) {
        std::fprintf(stderr, "the step or the read failed on %s\n", qPrintable(path));
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_slideshow <small.num> <large.num>\n");
        return 2;
    }
    Result small;
    Result large;
    if (!measure(QString::fromLocal8Bit(argv[1]), small) ||
        !measure(QString::fromLocal8Bit(argv[2]), large)) {
        return 1;
    }
    std::printf("best of %d, warm cache\n", kRuns);
    std::printf("%-6s %9s %9s %6s %10s %10s %14s\n", "", "records", "position", "photo", "step ms",
                "record ms", "whole read ms");
    for (const auto& [label, r] : {std::pair{"small", small}, std::pair{"large", large}}) {
        std::printf("%-6s %9lld %9lld %6s %10.3f %10.3f %14.3f\n", label,
                    static_cast<long long>(r.records), static_cast<long long>(r.position),
                    r.photo ? "yes" : "no", r.stepMs, r.recordMs, r.readMs);
    }
    std::printf("step large / step small: %.2f (one record per step: ~1 at any size)\n",
                large.stepMs / small.stepMs);
    std::printf("record read large / small: %.2f (open, read one record, close)\n",
                large.recordMs / small.recordMs);
    std::printf("step / whole read of the large file: %.4f\n", large.stepMs / large.readMs);
    return 0;
}
