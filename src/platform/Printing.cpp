/*
 * Works out the page order of a print job and the Qt page layout for one page's paper.
 */
#include "Printing.h"

#include <algorithm>

QList<int> pagesToPrint(const PrintSettings& settings, int pageCount, int copies) {
    QList<int> chosen;
    if (settings.pages.isEmpty()) {
        for (int i = 0; i < pageCount; ++i) {
            chosen << i;
        }
    } else {
        for (int number : settings.pages) {
            // Duplicates are kept in order. A list holding only out-of-range numbers yields no
            // pages.
            if (number >= 1 && number <= pageCount) {
                chosen << number - 1;
            }
        }
    }
    QList<int> pages;
    // With chosen {0, 1} and 2 copies, collated gives 0,1,0,1 and uncollated gives 0,0,1,1.
    if (settings.collate) {
        for (int c = 0; c < copies; ++c) {
            pages << chosen;
        }
    } else {
        for (int page : chosen) {
            for (int c = 0; c < copies; ++c) {
                pages << page;
            }
        }
    }
    return pages;
}

QPageLayout pageLayoutFor(QSizeF paper) {
    // QPageSize takes the portrait dimensions and the orientation carries the rest; e.g. 297x210
    // becomes a 210x297 size, landscape.
    const QSizeF portrait(std::min(paper.width(), paper.height()),
                          std::max(paper.width(), paper.height()));
    return QPageLayout(
        QPageSize(portrait, QPageSize::Millimeter),
        paper.width() > paper.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
