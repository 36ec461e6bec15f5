/*
 * Builds and queries report templates. The report owns its pages, each page owns its bands and
 * each holder owns its objects through unique_ptr, so the raw pointers handed out stay valid while
 * their owner lives. The constructor always puts a data page first, and reportPage skips it.
 * findObject walks the pages in order and returns the first match under sameObjectName's
 * ASCII-only case folding. evaluateExpressions rewrites one memo line at a time by replacing
 * "[DATE]" tokens.
 */
#include "Report.h"

#include <QRegularExpression>

#include "Formats.h"

ReportObject::ReportObject(Kind kind, QString name, QRectF geometry)
    : kind_(kind), name_(std::move(name)), geometry_(geometry) {}

ReportMemo::ReportMemo(QString name, QRectF geometry, MemoStyle memoStyle)
    : ReportObject(Kind::Memo, std::move(name), geometry), style(std::move(memoStyle)) {}

void ReportMemo::setText(const QString& text) {
    // Built once and shared by every call; "\r\n" comes first in the alternation so a CR LF pair
    // splits once, not into an extra empty line. "a\r\nb" gives two lines, "a\n" gives "a" and an
    // empty line, and empty text gives one empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    lines_ = text.split(lineBreak);
}

ReportShape::ReportShape(QString name, QRectF geometry, QColor fillColour)
    : ReportObject(Kind::Shape, std::move(name), geometry), fill(fillColour) {}

ReportPicture::ReportPicture(QString name, QRectF geometry, bool centredInObject)
    : ReportObject(Kind::Picture, std::move(name), geometry), centred(centredInObject) {}

// Only the height is kept; x, y and width start at zero.
ReportBand::ReportBand(QString name, BandKind kind, double height)
    : ReportObject(Kind::Band, std::move(name), QRectF(0, 0, 0, height)), bandKind(kind) {}

ReportBand* ReportPage::addBand(QString name, BandKind kind, double height) {
    bands_.push_back(std::make_unique<ReportBand>(std::move(name), kind, height));
    return bands_.back().get();
}

// Stores the paper as given, with no transpose and no margin turn, so paper must already read in
// the given orientation.
void ReportPage::setPaper(int sizeCode, QSizeF paper, PageOrientation orientation) {
    paperSizeCode_ = sizeCode;
    paper_ = paper;
    orientation_ = orientation;
}

void ReportPage::setOrientation(PageOrientation orientation) {
    // Without this return a repeated call would transpose the paper a second time.
    if (orientation == orientation_) {
        return;
    }
    paper_.transpose();
    const QMarginsF old = margins_;
    // The margins turn a quarter each way. Portrait left 10, top 20, right 30, bottom 40 becomes
    // landscape 20, 30, 40, 10, and turning back gives 10, 20, 30, 40 again.
    if (orientation == PageOrientation::Landscape) {
        margins_ = QMarginsF(old.top(), old.right(), old.bottom(), old.left());
    } else {
        margins_ = QMarginsF(old.bottom(), old.left(), old.top(), old.right());
    }
    orientation_ = orientation;
}

QRectF ReportPage::printableArea() const {
    // With the defaults, 210 x 297 minus 10 on each side gives the rectangle at (10, 10) of size
    // 190 x 277.
    return QRectF(QPointF(0, 0), paper_).marginsRemoved(margins_);
}

Report::Report(QString name) : name_(std::move(name)) {
    pages_.push_back(std::make_unique<ReportPage>(true));
}

ReportPage* Report::addPage() {
    pages_.push_back(std::make_unique<ReportPage>());
    return pages_.back().get();
}

// Null for a new report until addPage is called, since only the data page exists then.
ReportPage* Report::reportPage() const {
    for (const auto& page : pages_) {
        if (!page->isDataPage()) {
            return page.get();
        }
    }
    return nullptr;
}

// Lengths are compared in UTF-16 code units before any folding. Only a to z are raised, so "é" and
// "É" stay different.
bool sameObjectName(QStringView a, QStringView b) {
    if (a.size() != b.size()) {
        return false;
    }
    const auto fold = [](char16_t c) -> char16_t {
        return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (fold(a[i].unicode()) != fold(b[i].unicode())) {
            return false;
        }
    }
    return true;
}

// For each page, its own objects come before its bands, and a band's name is checked before its
// objects. The first match wins, so a later duplicate name is never found.
ReportObject* Report::findObject(QStringView name) const {
    for (const auto& page : pages_) {
        for (const auto& object : page->objects()) {
            if (sameObjectName(object->name(), name)) {
                return object.get();
            }
        }
        for (const auto& band : page->bands()) {
            if (sameObjectName(band->name(), name)) {
                return band.get();
            }
            for (const auto& object : band->objects()) {
                if (sameObjectName(object->name(), name)) {
                    return object.get();
                }
            }
        }
    }
    return nullptr;
}

// A line without '[' comes back unchanged without being copied.
QString evaluateExpressions(const QString& line, const QDate& today) {
    qsizetype open = line.indexOf(QLatin1Char('['));
    if (open < 0) {
        return line;
    }
    QString result;
    qsizetype from = 0;
    while (open >= 0) {
        // Each '[' pairs with the next ']'. A '[' with no ']' after it ends the loop, and the rest
        // is appended as typed.
        const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) {
            break;
        }
        result += QStringView(line).mid(from, open - from);
        const QStringView expression = QStringView(line).mid(open + 1, close - open - 1);
        // "Due [ date ] now" becomes "Due ", the date and " now". "[[DATE]]" is copied as typed
        // because its first pair encloses "[DATE".
        if (sameObjectName(expression.trimmed(), u"DATE")) {
            result += shortDateText(today);
        } else {
            result += QStringView(line).mid(open, close - open + 1);
        }
        from = close + 1;
        open = line.indexOf(QLatin1Char('['), from);
    }
    result += QStringView(line).mid(from);
    return result;
}
