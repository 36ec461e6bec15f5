#pragma once

// Printing a prepared report: without a printer the person is told so and may keep the pages as
// a PDF file instead; otherwise the print dialog chooses printer, pages, copies and collation,
// and the pages go to the printer at their own paper size and orientation.

class Platform;
class QWidget;
class Report;

// True when the pages went to a printer; false when there is no printer, the dialog was
// cancelled or the job failed. currentPage (1-based) is the page the dialog's "current page"
// choice prints.
bool printReport(Platform& platform, QWidget* parent, const Report& report, int currentPage = 1);

// Asks for a file name and writes the prepared pages there as PDF; false if cancelled or failed.
bool exportReportToPdf(Platform& platform, QWidget* parent, const Report& report);
