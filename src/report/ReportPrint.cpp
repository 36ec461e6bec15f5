/*
 * Sends a report's prepared pages to a printer or to a PDF file. printReport deals with the
 * no-printer case by offering exportReportToPdf. Otherwise it picks a printer that is actually
 * installed and lets the print dialog, when the report asks for it, replace those settings. It
 * then hands Printing one paper size per page and a callback that renders each page by its index.
 */
#include "ReportPrint.h"

#include <QFileInfo>
#include <QPainter>

#include "Platform.h"
#include "Printing.h"
#include "Render.h"
#include "Report.h"

namespace {

const QString kNoPrinter = QStringLiteral(
    "Nessuna stampante è installata nel sistema: il documento non può essere stampato.\r\n\r\n"
    "Salvarlo in un file PDF?");
const QString kPrintFailed =
    QStringLiteral("Impossibile stampare il documento sulla stampante selezionata.");
const QString kPdfFailed = QStringLiteral("Impossibile salvare il documento nel file PDF.");

}  // namespace

bool exportReportToPdf(Platform& platform, QWidget* parent, const Report& report) {
    QString path = platform.saveFileName(parent, {QStringLiteral("Salva il documento in PDF"),
                                                  QStringLiteral("Documenti PDF (*.pdf)|*.pdf"),
                                                  report.name() + QStringLiteral(".pdf"), true});
    // An empty path means the file dialog was cancelled; nothing is written and no notice is
    // shown.
    if (path.isEmpty()) {
        return false;
    }
    // A name typed without an extension gets one: "Elenco" becomes "Elenco.pdf", while
    // "Elenco.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pdf");
    }
    if (!writePdf(report, path)) {
        platform.notice(parent, NoticeKind::Error, kPdfFailed);
        return false;
    }
    return true;
}

bool printReport(Platform& platform, QWidget* parent, const Report& report, int currentPage) {
    const std::vector<PreparedPage>& pages = report.preparedPages();
    // No prepared pages: nothing to print, and no notice is shown either.
    if (pages.empty()) {
        return false;
    }
    Printing* printing = platform.printing();
    const QStringList printers = printing ? printing->printers() : QStringList();
    if (printers.isEmpty()) {
        // Even when the person saves a PDF here the result is false, since nothing reached a
        // printer.
        if (platform.notice(parent, NoticeKind::Question, kNoPrinter) == NoticeButton::Yes) {
            exportReportToPdf(platform, parent, report);
        }
        return false;
    }

    PrintSettings settings;
    // The printer falls back in order: the report's configured printer if installed, else the
    // system default if installed, else the first one listed. Example: configured "A" missing and
    // default "B" present gives "B".
    settings.printer = report.printOptions.printer;
    if (!printers.contains(settings.printer)) {
        settings.printer = printing->defaultPrinter();
    }
    if (!printers.contains(settings.printer)) {
        settings.printer = printers.first();
    }
    if (report.printOptions.showDialog) {
        const std::optional<PrintSettings> chosen =
            printing->printDialog(parent, {settings.printer, int(pages.size()), currentPage});
        if (!chosen) {
            return false;
        }
        settings = *chosen;
    }

    // One paper size per page, in page order, so each page prints at its own size. The callback's
    // index picks the same page from `pages`, which is captured by reference for the length of the
    // print call.
    QList<QSizeF> paper;
    for (const PreparedPage& page : pages) {
        paper << page.paper;
    }
    const bool printed = printing->print(
        settings, report.name(), paper,
        [&pages](QPainter& painter, int index) { renderPage(painter, pages[std::size_t(index)]); });
    if (!printed) {
        platform.notice(parent, NoticeKind::Error, kPrintFailed);
    }
    return printed;
}
