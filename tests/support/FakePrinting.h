#pragma once

// A scripted printing service: the installed printers as the test sets them, print dialogs
// answered from a queue and recorded, and print jobs recorded and drawn into a PDF file so that
// their pages can be read back.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include "Printing.h"

class FakePrinting final : public Printing {
public:
    QStringList printers() const override { return installed; }
    QString defaultPrinter() const override { return defaultName; }
    std::optional<PrintSettings> printDialog(QWidget* parent,
                                             const PrintDialogSetup& dialog) override;
    bool print(const PrintSettings& settings, const QString& documentName,
               const QList<QSizeF>& paper,
               const std::function<void(QPainter&, int)>& drawPage) override;

    struct Job {
        PrintSettings settings;
        QString document;
        QList<int> pages;     // 0-based indices of the pages sent, in order
        QList<QSizeF> paper;  // paper of each page sent, in millimetres as the page reads
    };

    QStringList installed{QStringLiteral("Ufficio"), QStringLiteral("Magazzino")};
    QString defaultName = QStringLiteral("Ufficio");
    // Answers for the next print dialogs, in order; when empty the dialog is cancelled.
    QList<std::optional<PrintSettings>> dialogAnswers;
    // The next job fails to start, as with a printer that went away.
    bool failNextJob = false;
    // When set, every job is drawn into this PDF file (the last job wins).
    QString pdfPath;

    QList<PrintDialogSetup> dialogs;
    QList<Job> jobs;
};

// Reading PDF files back with poppler's tools (pdftotext, pdftoppm).
struct PdfWord {
    int page;  // 1-based
    QString text;
    QRectF box;  // millimetres from the paper's top-left corner
};
// Every word of the file in reading order; empty if the file or the tool is missing.
QList<PdfWord> pdfWords(const QString& pdfPath);
// The paper size of each page in millimetres.
QList<QSizeF> pdfPages(const QString& pdfPath);
// One page drawn at `dotsPerMm` pixels per millimetre.
QImage pdfPageImage(const QString& pdfPath, int page, int dotsPerMm);
