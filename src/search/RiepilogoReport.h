#pragma once

// The printed result list "Riepilogo dati": landscape A4, a title bar, one data band that holds
// every line of the list in a single fixed-pitch memo and may split between lines across pages,
// and a closing bar with the date of printing right after the last line. The search and
// want-list screens each keep their own copy, and print it with their title and shown lines.

#include <memory>

#include <QString>
#include <QStringList>

class Platform;
class QWidget;
class Report;

// Lines of the list memo are this far apart, and the data band is this much taller than the
// memo; both in 1/96 inch.
inline constexpr double kRiepilogoLineUnits = 12.822;
inline constexpr double kRiepilogoBandExtraUnits = 10;

// A fresh template with empty list lines and the design-time sizes.
std::unique_ptr<Report> makeRiepilogoTemplate();

// Puts the title on the title bar and the lines, one each and in order, in the list memo, then
// sizes the memo and its band for that many lines. False if an object is missing.
bool fillRiepilogo(Report& report, const QString& title, const QStringList& lines);

// "Stampa": fills the template, prepares it afresh with today's date and prints it through the
// engine's print dialog. No preview. True when the pages went to a printer.
bool stampaRiepilogo(Platform& platform, QWidget* parent, Report& report, const QString& title,
                     const QStringList& lines);
