#pragma once

#include "Printing.h"

// The real printing service: the printers Qt knows (CUPS on Linux), Qt's print dialog and
// QPrinter, which also writes PDF files when the dialog's choice is a file.
class QtPrinting final : public Printing {
public:
    QStringList printers() const override;
    QString defaultPrinter() const override;
    std::optional<PrintSettings> printDialog(QWidget* parent,
                                             const PrintDialogSetup& dialog) override;
    bool print(const PrintSettings& settings, const QString& documentName,
               const QList<QSizeF>& paper,
               const std::function<void(QPainter&, int)>& drawPage) override;
};
