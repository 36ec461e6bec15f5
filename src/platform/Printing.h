#pragma once

// The printing service as the report engine sees it: which printers exist, the print dialog,
// and a print job of prepared pages. Pages are drawn by a callback onto a QPainter whose
// coordinates are millimetres from the top-left corner of the paper, so the same drawing code
// serves printers, PDF files and tests.

#include <functional>
#include <optional>

#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;
class QWidget;

// What the print dialog proposes.
struct PrintDialogSetup {
    QString printer;      // preselected printer
    int pageCount = 0;    // pages of the document
    int currentPage = 1;  // 1-based, for the "current page" choice
};

// What the person chose in the print dialog.
struct PrintSettings {
    QString printer;
    QList<int> pages;  // 1-based page numbers in print order; empty means every page
    int copies = 1;
    bool collate = true;
    QString outputFile;  // set when the dialog's choice was a file instead of a printer
};

class Printing {
public:
    virtual ~Printing() = default;

    virtual QStringList printers() const = 0;
    // Empty when there is no default printer.
    virtual QString defaultPrinter() const = 0;
    // Modal; nothing when the person cancels.
    virtual std::optional<PrintSettings> printDialog(QWidget* parent,
                                                     const PrintDialogSetup& dialog) = 0;
    // Prints the chosen pages. paper holds each page's size in millimetres as the page reads
    // (a landscape page is wider than high); drawPage(painter, index) draws page index (0-based).
    // False when the job could not be started.
    virtual bool print(const PrintSettings& settings, const QString& documentName,
                       const QList<QSizeF>& paper,
                       const std::function<void(QPainter&, int)>& drawPage) = 0;
};

// The 0-based indices of the pages a job sends, in order: the chosen pages (all when none were
// chosen; numbers out of range dropped), repeated `copies` times, collated or page by page.
QList<int> pagesToPrint(const PrintSettings& settings, int pageCount, int copies);

// The paper of a page (millimetres as the page reads) as Qt's printers and PDF writers take it,
// without margins.
QPageLayout pageLayoutFor(QSizeF paper);
