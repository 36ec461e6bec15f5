// Times the printed result list on the real "Riepilogo dati" template: filling it with the lines
// of 10,000 and of 100,000 records (RigaRiepilogo, sorted as the list shows them, about 160
// characters each), preparing the pages and writing them to PDF through the same drawing as the
// printer. The baseline draws the same lines with the same font straight onto a PDF writer, a
// page every so many lines. Best of several warm runs, operation and baseline in turns; prints
// both times, their ratio, and how each grows from 10,000 to 100,000 lines (linear: 10).
// Usage: bench_lists [runs] [folder to keep the PDF files]   (QT_QPA_PLATFORM=offscreen)
// With a folder, a 100-line list is written there as well, to look at a list's last page.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "Render.h"
#include "Report.h"
#include "Riepilogo.h"
#include "RiepilogoReport.h"
#include "Scheda.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Pair {
    double operation = 1e300;
    double baseline = 1e300;
};

// One warm-up call each, then the best of `runs`, taken in turns so that a busy machine slows
// both alike.
Pair bestOfInTurns(int runs, const std::function<void()>& operation,
                   const std::function<void()>& baseline) {
    operation();
    baseline();
    Pair best;
    for (int i = 0; i < runs; ++i) {
        best.baseline = std::min(best.baseline, millisecondsOf(baseline));
        best.operation = std::min(best.operation, millisecondsOf(operation));
    }
    return best;
}

// The result lines of `count` varied records, in the list's order.
QStringList resultLines(int count) {
    static const char* const kDescrizioni[] = {"2 euro commemorativo", "Sesterzio di Nerone",
                                               "500 lire Caravelle", "Scudo d'argento",
                                               "Fiorino d'oro della Repubblica di Firenze"};
    static const char* const kNazioni[] = {"Italia", "Francia", "Città del Vaticano", "Spagna",
                                           "Regno delle Due Sicilie"};
    static const char* const kCataloghi[] = {"Unificato", "Gigante", "Krause KM# 215", "Montenegro",
                                             "Catalogo Nazionale"};
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i) {
        TSchedaMoneta record;
        record.Codice = CampoDaTesto<30>(QStringLiteral("EU-%1").arg(i * 7919 % 1000003, 7));
        record.Descrizione = CampoDaTesto<120>(
            QStringLiteral("%1 n. %2").arg(QString::fromUtf8(kDescrizioni[i % 5])).arg(i));
        record.Nazione = CampoDaTesto<50>(QString::fromUtf8(kNazioni[i % 5]));
        record.Catalogo = CampoDaTesto<50>(QString::fromUtf8(kCataloghi[i % 5]));
        record.Anno = CampoDaTesto<20>(QStringLiteral("%1 fior di c").arg(1800 + i % 226));
        lines << RigaRiepilogo(record);
    }
    sortRighe(lines);
    return lines;
}

// What "Stampa" does up to the printer, with a PDF file in the printer's place.
std::size_t printToPdf(Report& report, const QStringList& lines, const QString& path,
                       const QDate& today) {
    fillRiepilogo(report, QStringLiteral("Catalogo monete"), lines);
    report.prepare(today, true);
    if (!writePdf(report, path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return report.preparedPages().size();
}

// The same lines drawn directly: no template, no preparing, no cutting.
void drawDirectly(const QStringList& lines, const QString& path) {
    MemoStyle style;
    style.fontFamily = QStringLiteral("Courier New");
    style.fontSize = 8;
    const auto look = makeMemoLook(style);
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(pageLayoutFor(QSizeF(297, 210)));
    QPainter painter(&writer);
    const int perPage = int(190 / look->pitch);
    painter.scale(writer.resolution() / 25.4 / kTextUnitsPerMm,
                  writer.resolution() / 25.4 / kTextUnitsPerMm);
    painter.setFont(look->font);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype row = i % perPage;
        if (i > 0 && row == 0) {
            writer.newPage();
        }
        painter.drawText(QPointF(13 * kTextUnitsPerMm,
                                 (10 + double(row) * look->pitch + look->ascent) * kTextUnitsPerMm),
                         lines[i]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTemporaryDir scratch;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.path();
    QDir().mkpath(folder);
    const QDate today(2026, 3, 14);
    const auto report = makeRiepilogoTemplate();

    if (argc > 2) {
        printToPdf(*report, resultLines(100), folder + QStringLiteral("/lista_100.pdf"), today);
    }

    std::printf("best of %d runs; PDF files in %s\n", runs, qPrintable(folder));
    std::printf("%8s %6s %7s %12s %12s %12s %7s %9s\n", "lines", "chars", "pages", "prepare ms",
                "print ms", "baseline ms", "ratio", "PDF KiB");
    Pair times[2];
    const int counts[2] = {10000, 100000};
    for (int k = 0; k < 2; ++k) {
        const QStringList lines = resultLines(counts[k]);
        const QString pdf = QStringLiteral("%1/lista_%2.pdf").arg(folder).arg(counts[k]);
        const QString direct = QStringLiteral("%1/diretta_%2.pdf").arg(folder).arg(counts[k]);
        double prepare = 1e300;
        for (int i = 0; i < runs; ++i) {
            prepare = std::min(prepare, millisecondsOf([&]() {
                                   fillRiepilogo(*report, QStringLiteral("Catalogo monete"), lines);
                                   report->prepare(today, true);
                               }));
        }
        std::size_t pages = 0;
        times[k] = bestOfInTurns(
            runs, [&]() { pages = printToPdf(*report, lines, pdf, today); },
            [&]() { drawDirectly(lines, direct); });
        std::printf("%8d %6lld %7zu %12.1f %12.1f %12.1f %7.2f %9lld\n", counts[k],
                    static_cast<long long>(lines.first().size()), pages, prepare,
                    times[k].operation, times[k].baseline, times[k].operation / times[k].baseline,
                    QFileInfo(pdf).size() / 1024);
    }
    std::printf("growth from 10,000 to 100,000 lines: print %.2f, baseline %.2f (linear: 10)\n",
                times[1].operation / times[0].operation, times[1].baseline / times[0].baseline);
    return 0;
}
