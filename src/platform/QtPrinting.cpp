/*
 * Implements Printing with QPrinter. printDialog runs Qt's dialog on a printer preselected by name
 * and reads back the printer, copies, collation, file output and page choice. print builds a fresh
 * QPrinter from those settings, lets pagesToPrint order the pages, and draws each one through the
 * callback in millimetre units.
 */
#include "QtPrinting.h"

#include <algorithm>

#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

QStringList QtPrinting::printers() const {
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinting::defaultPrinter() const {
    return QPrinterInfo::defaultPrinterName();
}

std::optional<PrintSettings> QtPrinting::printDialog(QWidget* parent,
                                                     const PrintDialogSetup& setup) {
    QPrinter printer(QPrinterInfo::printerInfo(setup.printer), QPrinter::HighResolution);
    // Resetting to one copy means the dialog always proposes a single copy.
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintCurrentPage);
    // The dialog needs a maximum of at least 1, so a document with no pages still offers the range
    // 1 to 1.
    dialog.setMinMax(1, std::max(1, setup.pageCount));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    PrintSettings settings;
    settings.printer = printer.printerName();
    // Guards against a zero copy count.
    settings.copies = std::max(1, printer.copyCount());
    settings.collate = printer.collateCopies();
    // A choice of a file instead of a printer shows up as PDF output.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        settings.outputFile = printer.outputFileName();
    }
    switch (printer.printRange()) {
        case QPrinter::CurrentPage:
            // The current page comes from the setup, since QPrinter does not know it.
            settings.pages = {setup.currentPage};
            break;
        case QPrinter::PageRange:
            for (const QPageRanges::Range& range : printer.pageRanges().toRangeList()) {
                // The upper end is capped at the page count; e.g. range 3-9 on a 5-page document
                // gives 3, 4, 5.
                for (int page = range.from; page <= std::min(range.to, setup.pageCount); ++page) {
                    settings.pages << page;
                }
            }
            break;
        default:
            // Any other range leaves pages empty, which means every page.
            break;
    }
    return settings;
}

bool QtPrinting::print(const PrintSettings& settings, const QString& documentName,
                       const QList<QSizeF>& paper,
                       const std::function<void(QPainter&, int)>& drawPage) {
    QPrinter printer(QPrinter::HighResolution);
    if (settings.outputFile.isEmpty()) {
        // With an output file the printer name is not used and a PDF file is written instead.
        printer.setPrinterName(settings.printer);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(settings.outputFile);
    }
    printer.setDocName(documentName);
    // Full page puts the origin at the paper's corner, matching the millimetre coordinates from
    // the top-left.
    printer.setFullPage(true);
    printer.setCopyCount(settings.copies);
    printer.setCollateCopies(settings.collate);
    // Where the printer cannot make the copies itself, the pages are sent again.
    int copies = 1;
    // Example: 3 copies on a printer that cannot copy: the count becomes 1 and pagesToPrint
    // repeats each page 3 times.
    if (!printer.supportsMultipleCopies()) {
        copies = settings.copies;
        printer.setCopyCount(1);
    }
    const QList<int> pages = pagesToPrint(settings, int(paper.size()), copies);
    // No pages, e.g. when every chosen number is out of range, means no job is started.
    if (pages.isEmpty()) {
        return false;
    }
    // The first page's layout must be set before begin; later pages set theirs before newPage, so
    // each page may differ in size and orientation.
    printer.setPageLayout(pageLayoutFor(paper[pages.first()]));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    for (qsizetype k = 0; k < pages.size(); ++k) {
        if (k > 0) {
            printer.setPageLayout(pageLayoutFor(paper[pages[k]]));
            printer.newPage();
        }
        painter.save();
        // Converts millimetres to device dots; at 600 dpi one millimetre is about 23.6 dots. The
        // save and restore stop the scale from compounding across pages.
        painter.scale(printer.logicalDpiX() / 25.4, printer.logicalDpiY() / 25.4);
        drawPage(painter, pages[k]);
        painter.restore();
    }
    // end's result tells whether the job finished.
    return painter.end();
}
