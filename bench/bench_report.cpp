// Times the report engine on a list laid out as the printed result lists are (landscape A4, a
// title, one data band that may split holding every line in one memo, a closing bar): preparing
// the pages and writing them to PDF, for 10,000 and 100,000 lines. The baseline draws the same
// lines with the same font straight onto a PDF writer, a page every so many lines. Prints both
// times, the engine's ratio to the baseline and how each grows from 10,000 to 100,000 lines.
// Usage: bench_report [runs] [folder to keep the PDF files]   (QT_QPA_PLATFORM=offscreen)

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

namespace {

using Clock = std::chrono::steady_clock;

double bestOf(int runs, const std::function<void()>& run) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        run();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// Lines as wide as a result line: position, code, description, country, year, catalogue.
QStringList listLines(int count) {
    static const char* countries[] = {"Italia", "Francia", "Germania", "Spagna", "Grecia"};
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i) {
        lines << QStringLiteral("%1  %2  %3  %4  %5  %6")
                     .arg(i, 7)
                     .arg(QStringLiteral("EU-%1").arg(i % 9973, 5, 10, QLatin1Char('0')), -12)
                     .arg(QStringLiteral("Moneta commemorativa numero %1").arg(i), -50)
                     .arg(QLatin1String(countries[i % 5]), -20)
                     .arg(1999 + i % 26, -6)
                     .arg(QStringLiteral("Catalogo %1").arg(i % 40), -20);
    }
    return lines;
}

MemoStyle barStyle(double points) {
    MemoStyle style;
    style.fontFamily = QStringLiteral("Verdana");
    style.fontSize = points;
    style.bold = true;
    style.colour = Qt::white;
    style.fill = QColor(0x70, 0x80, 0x90);
    style.horizontal = HorizontalAlign::Centre;
    style.expressions = true;
    return style;
}

MemoStyle listStyle() {
    MemoStyle style;
    style.fontFamily = QStringLiteral("Courier New");
    style.fontSize = 8;
    style.expressions = true;
    return style;
}

std::unique_ptr<Report> listReport(const QStringList& lines) {
    auto report = std::make_unique<Report>(QStringLiteral("Riepilogo dati"));
    ReportPage* page = report->addPage();
    page->setOrientation(PageOrientation::Landscape);
    page->addBand(QStringLiteral("ReportTitle"), BandKind::ReportTitle, 8)
        ->add<ReportMemo>(QStringLiteral("txtTitolo"), QRectF(2, 1, 273, 5), barStyle(9))
        ->setText(QStringLiteral("Catalogo monete"));
    ReportBand* master = page->addBand(QStringLiteral("MasterData"), BandKind::MasterData, 28);
    master->allowSplit = true;
    auto* memo =
        master->add<ReportMemo>(QStringLiteral("txtRiepilogo"), QRectF(3, 0, 273, 27), listStyle());
    memo->setLines(lines);
    memo->setHeight(mmFromUnits(lines.size() * 12.822));
    master->setHeight(memo->height() + mmFromUnits(10));
    page->addBand(QStringLiteral("Footer"), BandKind::Footer, 8)
        ->add<ReportMemo>(QStringLiteral("txtPagina"), QRectF(3, 2, 272, 5), barStyle(8))
        ->setText(QStringLiteral("Stampa eseguita in data [DATE]"));
    return report;
}

// The same lines drawn directly: no template, no preparing, no cutting.
void drawDirectly(const QStringList& lines, const QString& path) {
    const auto look = makeMemoLook(listStyle());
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

    std::printf("best of %d runs; PDF files in %s\n", runs, qPrintable(folder));
    std::printf("%8s %7s %12s %12s %12s %8s %10s\n", "lines", "pages", "prepare ms", "engine ms",
                "baseline ms", "ratio", "PDF KiB");
    double engine[2] = {};
    double baseline[2] = {};
    const int counts[2] = {10000, 100000};
    for (int k = 0; k < 2; ++k) {
        const QStringList lines = listLines(counts[k]);
        const QString pdf = QStringLiteral("%1/lista_%2.pdf").arg(folder).arg(counts[k]);
        const QString direct = QStringLiteral("%1/diretta_%2.pdf").arg(folder).arg(counts[k]);
        std::size_t pages = 0;
        const double prepare = bestOf(runs, [&]() {
            auto report = listReport(lines);
            report->prepare(today);
            pages = report->preparedPages().size();
        });
        engine[k] = bestOf(runs, [&]() {
            auto report = listReport(lines);
            report->prepare(today);
            if (!writePdf(*report, pdf)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(pdf));
                std::exit(1);
            }
        });
        baseline[k] = bestOf(runs, [&]() { drawDirectly(lines, direct); });
        std::printf("%8d %7zu %12.1f %12.1f %12.1f %8.2f %10lld\n", counts[k], pages, prepare,
                    engine[k], baseline[k], engine[k] / baseline[k], QFileInfo(pdf).size() / 1024);
    }
    std::printf("growth from 10,000 to 100,000 lines: engine %.2f, baseline %.2f (linear: 10)\n",
                engine[1] / engine[0], baseline[1] / baseline[0]);
    return 0;
}
