/*
 * Makes the process default locale Italian without digit grouping; formats short dates with the
 * fixed C locale.
 */
#include "Formats.h"

#include <QLocale>

void applyFormatSettings() {
    QLocale italian(QLocale::Italian, QLocale::Italy);
    italian.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(italian);
}

QString shortDateText(const QDate& date) {
    return QLocale::c().toString(date, kShortDateFormat);
}
