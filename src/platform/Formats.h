#pragma once

// Dates and decimal numbers read the Italian way in the whole process, whatever the machine's
// regional settings: day/month/four-digit year, and a comma before the decimals.

#include <QDate>
#include <QString>

inline const QString kShortDateFormat = QStringLiteral("dd/MM/yyyy");

// Makes the comma the decimal separator of the default locale; safe to call more than once.
void applyFormatSettings();

// A date in the short format, e.g. 04/03/2026.
QString shortDateText(const QDate& date);
