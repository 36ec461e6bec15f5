#include "RiepilogoReport.h"

#include "Platform.h"
#include "Report.h"
#include "ReportPrint.h"

namespace {

const QColor kSlateGrey(0x70, 0x80, 0x90);

// The title and closing bars: white bold Verdana, centred on slate grey.
MemoStyle barStyle(double points) {
    MemoStyle style;
    style.fontFamily = QStringLiteral("Verdana");
    style.fontSize = points;
    style.bold = true;
    style.colour = Qt::white;
    style.fill = kSlateGrey;
    style.horizontal = HorizontalAlign::Centre;
    style.wordWrap = false;
    style.expressions = true;
    return style;
}

// The list lines print as they stand: a code or description holding "[...]" is not an
// expression, so expressions are off here.
MemoStyle listStyle() {
    MemoStyle style;
    style.fontFamily = QStringLiteral("Courier New");
    style.fontSize = 8;
    style.colour = Qt::black;
    style.horizontal = HorizontalAlign::Left;
    style.wordWrap = false;
    style.expressions = false;
    return style;
}

}  // namespace

std::unique_ptr<Report> makeRiepilogoTemplate() {
    auto report = std::make_unique<Report>(QStringLiteral("Riepilogo dati"));
    report->printOptions.showDialog = true;
    ReportPage* page = report->addPage();
    // A4 landscape with 10 mm margins: the bands are 277 mm wide.
    page->setPaper(9, QSizeF(297, 210), PageOrientation::Landscape);
    page->setMargins(QMarginsF(10, 10, 10, 10));

    page->addBand(QStringLiteral("ReportTitle"), BandKind::ReportTitle, 8)
        ->add<ReportMemo>(QStringLiteral("txtTitolo"), QRectF(2, 1, 273, 5), barStyle(9))
        ->setText(QStringLiteral("Riepilogo"));

    ReportBand* master = page->addBand(QStringLiteral("MasterData"), BandKind::MasterData, 28);
    master->allowSplit = true;
    master->rowCount = 1;
    master->add<ReportMemo>(QStringLiteral("txtRiepilogo"), QRectF(3, 0, 273, 27), listStyle());

    page->addBand(QStringLiteral("Footer"), BandKind::Footer, 8)
        ->add<ReportMemo>(QStringLiteral("txtPagina"), QRectF(3, 2, 272, 5), barStyle(8))
        ->setText(QStringLiteral("Stampa eseguita in data [DATE]"));
    return report;
}

bool fillRiepilogo(Report& report, const QString& title, const QStringList& lines) {
    auto* txtTitolo = report.find<ReportMemo>(u"txtTitolo");
    auto* txtRiepilogo = report.find<ReportMemo>(u"txtRiepilogo");
    auto* masterData = report.find<ReportBand>(u"MasterData");
    if (!txtTitolo || !txtRiepilogo || !masterData) {
        return false;
    }
    txtTitolo->setText(title);
    // Emptied first, so a second print does not carry the lines of the first.
    txtRiepilogo->clearLines();
    txtRiepilogo->setLines(lines);
    txtRiepilogo->setHeight(mmFromUnits(double(txtRiepilogo->lineCount()) * kRiepilogoLineUnits));
    masterData->setHeight(txtRiepilogo->height() + mmFromUnits(kRiepilogoBandExtraUnits));
    return true;
}

bool stampaRiepilogo(Platform& platform, QWidget* parent, Report& report, const QString& title,
                     const QStringList& lines) {
    if (!fillRiepilogo(report, title, lines)) {
        return false;
    }
    report.prepare(platform.now().date(), true);
    // A cancelled dialog or a missing printer ends here: the engine has told the person.
    return printReport(platform, parent, report);
}
