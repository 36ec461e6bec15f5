#pragma once

// Drawing prepared pages. renderPage is the one way a page reaches any output: the preview, the
// printer, PDF files and pictures all hand it a painter whose coordinates are millimetres from
// the paper's top-left corner.

#include <QString>

#include "Printing.h"
#include "Report.h"

class QPainter;
class QPaintDevice;

void renderPage(QPainter& painter, const PreparedPage& page);

// Scales the painter so that one unit is one millimetre on the device.
void scaleToMillimetres(QPainter& painter, const QPaintDevice& device);

// Writes the prepared pages to a PDF file, replacing it only when every step succeeded. False if
// there is nothing to write or the file cannot be written; an earlier file at path then stays
// as it was, and a link at path is never written through.
bool writePdf(const Report& report, const QString& path);
