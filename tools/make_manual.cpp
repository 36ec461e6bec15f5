// Writes the PDF manual from the help texts the windows show, illustrated with the screens.
// Usage: QT_QPA_PLATFORM=offscreen make_manual <Guida.pdf>

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QHash>
#include <QMap>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include "DiskIo.h"
#include "HelpTopics.h"
#include "Maker.h"
#include "QtPlatform.h"
#include "Screens.h"

namespace {

// The document is laid out at 96 dots per inch and drawn scaled onto the PDF pages.
constexpr qreal kLayoutDpi = 96;
// Millimetres per inch; with kLayoutDpi it turns page measures into layout units.
constexpr qreal kMmPerInch = 25.4;
// A4 with its margins; the footer with the page number sits at the foot of the printable area.
const QMarginsF kMarginsMm(20, 18, 20, 12);
// Height kept free at the bottom of the body for the page number. Document pages are made this
// much shorter, so text never runs into it.
constexpr qreal kFooterMm = 9;

// Converts millimetres to layout units at 96 per inch. For example, the 9 mm footer is 9 × 96 /
// 25.4 ≈ 34.0 units.
qreal mmToLayout(qreal mm) {
    return mm * kLayoutDpi / kMmPerInch;
}

// A screenshot with its caption, placed between a chapter's blocks.
struct Figure {
    int after;  // the paragraph it follows; 0 puts it before the first
    // Key into the screenshots the Manual was built with. An unknown name yields no picture, but
    // the caption is still shown.
    QString shot;
    QString caption;
};

// One chapter, stored as HTML pieces until render lays everything out.
struct Chapter {
    QString title;
    QStringList blocks;  // HTML, one paragraph, list or table each
    QList<Figure> figures;
};

// Wraps plain text as a justified 11 pt paragraph. The text is HTML-escaped, so any markup in it
// shows literally.
QString paragraph(const QString& text) {
    return QStringLiteral("<p align='justify' style='font-size:11pt'>%1</p>")
        .arg(text.toHtmlEscaped());
}

// A PDF text string that keeps accented letters: UTF-16BE with its byte order mark, in hex.
QByteArray pdfText(const QString& text) {
    // Opens a hex string with the FEFF byte order mark, so readers take the rest as UTF-16BE.
    QByteArray hex = "<FEFF";
    for (const QChar c : text) {
        // Each UTF-16 code unit becomes exactly four upper-case hex digits; for example 'à'
        // (U+00E0) gives "00E0". A character outside the BMP arrives as two surrogate units, so it
        // gives eight digits.
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    }
    return hex + '>';
}

// The object offsets of the cross-reference table that starts at `at`, or empty if it is not
// one (the writer of Qt 6.4 makes a classic table, never a cross-reference stream).
QHash<int, qint64> readXref(const QByteArray& pdf, qint64 at) {
    QHash<int, qint64> offsets;
    // The startxref offset must land exactly on the keyword. Anything else there gives an empty
    // map.
    if (pdf.mid(at, 4) != "xref") {
        return {};
    }
    // Skips the "xref" line. If no newline follows, pos becomes 0 and the loop below never runs.
    qint64 pos = pdf.indexOf('\n', at) + 1;
    // A subsection header: the first object number and the entry count, e.g. "0 12".
    static const QRegularExpression section(QStringLiteral("^(\\d+) (\\d+)\\s"));
    // Subsections repeat until the trailer keyword. The pos checks also stop the loop when a
    // newline search has failed.
    while (pos > 0 && pos < pdf.size() && pdf.mid(pos, 7) != "trailer") {
        const qint64 end = pdf.indexOf('\n', pos);
        const auto m = section.match(QString::fromLatin1(pdf.mid(pos, end - pos + 1)));
        // A missing newline, or a line that is not a header, rejects the whole table.
        if (end < 0 || !m.hasMatch()) {
            return {};
        }
        const int first = m.captured(1).toInt();
        const int count = m.captured(2).toInt();
        pos = end + 1;
        // Each entry is a fixed 20 bytes: ten offset digits, a space, five generation digits, a
        // space, 'n' or 'f', and a two-byte end of line. That is why the type sits at index 17.
        for (int k = 0; k < count; ++k, pos += 20) {
            const QByteArray entry = pdf.mid(pos, 20);
            if (entry.size() != 20 || (entry[17] != 'n' && entry[17] != 'f')) {
                return {};
            }
            // Only in-use entries are kept. Free entries are checked for shape and then skipped,
            // so their numbers look up as missing.
            if (entry[17] == 'n') {
                // The object number is the subsection start plus the entry index; with header "5
                // 3" the entries give objects 5, 6 and 7.
                offsets.insert(first + k, entry.left(10).toLongLong());
            }
        }
    }
    return offsets;
}

// The text of object `number` (a dictionary "<< ... >>" or an array), or empty; objects with a
// stream are never read here.
QByteArray objectText(const QByteArray& pdf, const QHash<int, qint64>& offsets, int number) {
    // Only generation 0 is looked for, and the stored offset must land on "N 0 obj" itself.
    const qint64 at = offsets.value(number, -1);
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    if (at < 0 || pdf.mid(at, head.size()) != head) {
        return {};
    }
    // The body runs to the first "endobj" after the header. If there is none, the body is empty
    // and so is the result.
    const qint64 end = pdf.indexOf("endobj", at);
    const QByteArray body =
        end < 0 ? QByteArray() : pdf.mid(at + head.size(), end - at - head.size()).trimmed();
    // The trimmed body must be a complete dictionary or array, e.g. "<< /Type /Catalog ... >>".
    // Bare numbers or names are refused.
    const bool whole = (body.startsWith("<<") && body.endsWith(">>")) ||
                       (body.startsWith('[') && body.endsWith(']'));
    // Any body containing the word "stream" is refused, which keeps stream objects and their data
    // out of the edits.
    return whole && !body.contains("stream") ? body : QByteArray();
}

// Finds the first "/Key N 0 R" in the dictionary text and returns N. It returns -1 when the key is
// absent or is not an indirect reference.
int reference(const QByteArray& dictionary, const char* key) {
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const auto m = re.match(QString::fromLatin1(dictionary));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

struct Bookmark {
    QString title;
    int page;  // counted from 0
};

// A clickable area of a page that leads to another page.
struct PageLink {
    int page;
    QRectF rect;  // in PDF points, from the bottom left corner
    // The page a click leads to, counted from 0.
    int target;
};

// Adds bookmarks and page links to a PDF as an incremental update: a new catalogue object with
// /Outlines, the outline items, the linked pages with their /Annots, and a cross-reference
// section chained to the old one. Returns empty where the file is not laid out as expected.
QByteArray withOutline(const QByteArray& pdf, const QList<Bookmark>& bookmarks,
                       const QList<PageLink>& links, int pageCount, qreal pageTop) {
    // The last startxref and the last trailer belong to the newest revision. The trailer must come
    // before startxref.
    const qint64 startxrefAt = pdf.lastIndexOf("startxref");
    const qint64 trailerAt = pdf.lastIndexOf("trailer");
    if (startxrefAt < 0 || trailerAt < 0 || trailerAt > startxrefAt || bookmarks.isEmpty()) {
        return {};
    }
    bool ok = false;
    // The text between "startxref" (9 characters) and "%%EOF" is the offset of the current table.
    // ok stays false if that text is not a number.
    const qint64 oldXref =
        pdf.mid(startxrefAt + 9, pdf.indexOf("%%EOF", startxrefAt) - startxrefAt - 9)
            .trimmed()
            .toLongLong(&ok);
    const QByteArray trailer = pdf.mid(trailerAt, startxrefAt - trailerAt);
    // An unreadable table leaves offsets empty, and the check below turns that into failure.
    const QHash<int, qint64> offsets = readXref(pdf, oldXref);
    static const QRegularExpression sizeKey(QStringLiteral("/Size\\s+(\\d+)"));
    const auto size = sizeKey.match(QString::fromLatin1(trailer));
    // The catalogue's object number. /Info is optional and goes into the new trailer only when it
    // is present.
    const int root = reference(trailer, "Root");
    const int info = reference(trailer, "Info");
    if (!ok || offsets.isEmpty() || !size.hasMatch() || root < 0) {
        return {};
    }
    const QByteArray catalog = objectText(pdf, offsets, root);
    // A missing /Pages reference becomes -1, objectText then finds nothing, and /Kids fails to
    // match below.
    const QByteArray pages = objectText(pdf, offsets, reference(catalog, "Pages"));
    static const QRegularExpression kidsKey(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    const auto kids = kidsKey.match(QString::fromLatin1(pages));
    // A catalogue that already has /Outlines is refused rather than having its outline replaced.
    if (catalog.isEmpty() || catalog.contains("/Outlines") || !kids.hasMatch()) {
        return {};
    }
    // A flat page tree, as the writer makes it: its kids are the pages in order.
    QList<int> pageObjects;
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    // Each "N 0 R" inside /Kids is a page object, kept in order, so index k is page k.
    for (auto it = ref.globalMatch(kids.captured(1)); it.hasNext();) {
        pageObjects.append(it.next().captured(1).toInt());
    }
    static const QRegularExpression countKey(QStringLiteral("/Count\\s+(\\d+)"));
    const auto pagesCount = countKey.match(QString::fromLatin1(pages));
    static const QRegularExpression pageType(QStringLiteral("/Type\\s*/Page\\b"));
    // The tree must be flat and match the laid-out count. /Kids and /Count must both equal
    // pageCount, and each kid must be a /Page dictionary; the \b keeps "/Pages" from matching.
    if (pageObjects.size() != pageCount || !pagesCount.hasMatch() ||
        pagesCount.captured(1).toInt() != pageCount) {
        return {};
    }
    for (const int page : pageObjects) {
        if (!pageType.match(QString::fromLatin1(objectText(pdf, offsets, page))).hasMatch()) {
            return {};
        }
    }
    // Every bookmark and link index is checked before anything is written. A bad index fails the
    // whole call instead of leaving a dangling destination.
    for (const Bookmark& bookmark : bookmarks) {
        if (bookmark.page < 0 || bookmark.page >= pageCount) {
            return {};
        }
    }
    for (const PageLink& link : links) {
        if (link.page < 0 || link.page >= pageCount || link.target < 0 ||
            link.target >= pageCount) {
            return {};
        }
    }
    auto number = [](qint64 n) { return QByteArray::number(n); };
    // An explicit destination: the page object, left edge 0, top at pageTop, and zoom left
    // unchanged. Since pageTop is the full page height, the view opens at the page's top edge.
    auto destination = [&](int page) {
        return "[" + number(pageObjects.at(page)) + " 0 R /XYZ 0 " +
               QByteArray::number(pageTop, 'f', 2) + " null]";
    };

    // The old bytes are kept as they are and everything new is appended. Readers following /Prev
    // still find the earlier revision.
    QByteArray out = pdf;
    // New objects must start on a fresh line after the old %%EOF.
    if (!out.endsWith('\n')) {
        out += '\n';
    }
    // A QMap keeps the numbers sorted, and the subsection grouping below relies on that order.
    QMap<int, qint64> written;  // object number -> offset, for the new cross-reference section
    // Records the offset of the object header before writing it; the new table points at that
    // offset.
    auto begin = [&](int object) {
        written.insert(object, out.size());
        out += number(object) + " 0 obj\n";
    };
    // New numbers start at the old /Size, the first unused one. With /Size 40 and three bookmarks,
    // the outline root is 40, its items are 41 to 43, and link annotations start at 44.
    int next = size.captured(1).toInt();
    const int outlines = next++;
    const int firstItem = next;
    next += int(bookmarks.size());

    // The catalogue keeps its number, so this copy supersedes the old one. chopped(2) removes its
    // closing ">>" so the new keys land inside the dictionary.
    begin(root);
    out += catalog.chopped(2) + "/Outlines " + number(outlines) +
           " 0 R\n/PageMode /UseOutlines\n>>\nendobj\n";
    // The top-level outline dictionary. Its /Count is positive, so readers show the items open.
    begin(outlines);
    out += "<<\n/Type /Outlines\n/First " + number(firstItem) + " 0 R\n/Last " +
           number(firstItem + bookmarks.size() - 1) + " 0 R\n/Count " + number(bookmarks.size()) +
           "\n>>\nendobj\n";
    // The items form one flat, doubly linked list. /Prev is left off the first item and /Next off
    // the last.
    for (int k = 0; k < bookmarks.size(); ++k) {
        const int self = firstItem + k;
        begin(self);
        out += "<<\n/Title " + pdfText(bookmarks.at(k).title) + "\n/Parent " + number(outlines) +
               " 0 R\n";
        if (k > 0) {
            out += "/Prev " + number(self - 1) + " 0 R\n";
        }
        if (k + 1 < bookmarks.size()) {
            out += "/Next " + number(self + 1) + " 0 R\n";
        }
        out += "/Dest " + destination(bookmarks.at(k).page) + "\n>>\nendobj\n";
    }
    // Each linked page is written again with its annotations listed directly.
    QMap<int, QByteArray> annotations;
    // Each link gets its own annotation object, numbered after the bookmarks. Its /Rect comes out
    // as left, lower, right, upper, because the rect's top() holds the smaller PDF y.
    for (const PageLink& link : links) {
        const int self = next++;
        begin(self);
        const QRectF r = link.rect;
        out += "<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + QByteArray::number(r.left(), 'f', 2) +
               ' ' + QByteArray::number(r.top(), 'f', 2) + ' ' +
               QByteArray::number(r.right(), 'f', 2) + ' ' +
               QByteArray::number(r.bottom(), 'f', 2) + "]\n/Border [0 0 0]\n/Dest " +
               destination(link.target) + "\n>>\nendobj\n";
        // Gathers the references for each page index, e.g. "51 0 R 52 0 R ", to fill that page's
        // /Annots array.
        annotations[link.page] += number(self) + " 0 R ";
    }
    // /Annots may be an inline array or an indirect reference to one; both forms match.
    static const QRegularExpression annotsKey(
        QStringLiteral("/Annots\\s*(\\d+\\s+0\\s+R|\\[[^\\]]*\\])"));
    for (auto it = annotations.cbegin(); it != annotations.cend(); ++it) {
        const int page = pageObjects.at(it.key());
        QString dictionary = QString::fromLatin1(objectText(pdf, offsets, page));
        const auto old = annotsKey.match(dictionary);
        // The writer's own annotations are an empty array; anything else is not ours to drop.
        if (old.hasMatch()) {
            const QString value = old.captured(1);
            const QByteArray oldList =
                value.startsWith(QLatin1Char('['))
                    ? value.toLatin1()
                    : objectText(pdf, offsets, value.section(QLatin1Char(' '), 0, 0).toInt());
            // Goes on only if the existing list is empty; otherwise the whole update is abandoned.
            if (!QString::fromLatin1(oldList).contains(
                    QRegularExpression(QStringLiteral("^\\s*\\[\\s*\\]\\s*$")))) {
                return {};
            }
            // The old /Annots entry is cut out so the page dictionary does not end up with two.
            dictionary.remove(old.capturedStart(), old.capturedLength());
        }
        // The page is written again under its own number, which supersedes the original page
        // object.
        begin(page);
        out += dictionary.toLatin1().chopped(2) + "/Annots [" + it.value() + "]\n>>\nendobj\n";
    }

    // The new table starts here, and startxref below points at this offset.
    const qint64 xrefAt = out.size();
    out += "xref\n";
    for (auto it = written.cbegin(); it != written.cend();) {
        // Runs of consecutive numbers share one subsection.
        auto end = it;
        int count = 0;
        // Extends the run while the keys rise by one. For example, objects 3, 40, 41 and 42 give
        // the subsections "3 1" and "40 3".
        while (end != written.cend() && end.key() == it.key() + count) {
            ++end;
            ++count;
        }
        out += number(it.key()) + ' ' + number(count) + '\n';
        for (; it != end; ++it) {
            // A ten-digit offset, generation 00000, type n and a space-newline make the same
            // 20-byte entry that readXref expects.
            out += number(it.value()).rightJustified(10, '0') + " 00000 n \n";
        }
    }
    // /Size is one past the highest number handed out, and /Prev chains back to the previous
    // table.
    out += "trailer\n<<\n/Size " + number(next) + "\n/Root " + number(root) + " 0 R\n";
    if (info >= 0) {
        out += "/Info " + number(info) + " 0 R\n";
    }
    out += "/Prev " + number(oldXref) + "\n>>\nstartxref\n" + number(xrefAt) + "\n%%EOF\n";
    return out;
}

// Builds the manual as one QTextDocument split into fixed-size pages, paints each page into a PDF,
// and adds bookmarks and contents links. All chapters are added first; render comes last.
class Manual final {
public:
    // Stores each screenshot as an image resource named "img:<name>" and records its stored size
    // for picture.
    explicit Manual(const QList<ScreenShot>& shots) {
        for (const ScreenShot& shot : shots) {
            // Smaller pictures keep the file light; they are still sharp at print size.
            const QImage image = shot.image.width() > 1100
                                     ? shot.image.scaledToWidth(1100, Qt::SmoothTransformation)
                                     : shot.image;
            document_.addResource(QTextDocument::ImageResource,
                                  QUrl(QStringLiteral("img:") + shot.name), image);
            sizes_.insert(shot.name, image.size());
        }
        // Laid out for a fixed resolution, so the pages come out the same on any display.
        layoutDevice_.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        layoutDevice_.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
        // Set before any HTML is loaded, so font metrics come from this device rather than the
        // screen.
        document_.documentLayout()->setPaintDevice(&layoutDevice_);
        document_.setDocumentMargin(0);
        document_.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        // The page body in millimetres: A4 less its margins is 170 × 267 mm.
        const QSizeF body = pageLayout().paintRect(QPageLayout::Millimeter).size();
        // Taking off the footer gives about 642.5 × 975.1 layout units per document page.
        pageSize_ = QSizeF(mmToLayout(body.width()), mmToLayout(body.height() - kFooterMm));
    }

    // The topic's paragraphs become escaped paragraph blocks, and one trailing full stop is
    // dropped from the title.
    void chapter(const HelpTopic& topic, const QList<Figure>& figures) {
        QString title = topic.title;
        if (title.endsWith(QLatin1Char('.'))) {
            title.chop(1);
        }
        QStringList blocks;
        for (const QString& text : topic.paragraphs) {
            blocks.append(paragraph(text));
        }
        chapter(title, blocks, figures);
    }

    // The blocks are stored as ready HTML; nothing is laid out until render.
    void chapter(const QString& title, const QStringList& blocks,
                 const QList<Figure>& figures = {}) {
        chapters_.append({title, blocks, figures});
    }

    // The finished PDF, with its bookmarks; empty on failure.
    QByteArray render() {
        // The contents list takes one page whatever its numbers, so one pass finds the pages.
        layOut(QList<int>(chapters_.size(), 0));
        const QList<int> pages = chapterPages();
        // The second pass uses the real numbers, and the check after it makes sure filling them in
        // moved no chapter.
        layOut(pages);
        if (chapterPages() != pages) {
            qCritical("the chapters moved when their page numbers were filled in");
            return {};
        }
        // The PDF is written to memory first, so the outline can be added before anything reaches
        // the disk.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!print(buffer)) {
            return {};
        }
        QList<Bookmark> bookmarks;
        // Bookmark titles use the same "k. title" numbering as the headings. Their pages become
        // 0-based indexes.
        for (int k = 0; k < chapters_.size(); ++k) {
            bookmarks.append(
                {QStringLiteral("%1. %2").arg(k + 1).arg(chapters_.at(k).title), pages.at(k) - 1});
        }
        // The full page height in points. It sets the top of each destination and flips layout y
        // into PDF y.
        const qreal pageTop = pageLayout().fullRect(QPageLayout::Point).height();
        return withOutline(buffer.data(), bookmarks, contentsLinks(pages, pageTop),
                           document_.pageCount(), pageTop);
    }

private:
    // A4 portrait with kMarginsMm. Layout, printing and link positions all take their geometry
    // from here.
    static QPageLayout pageLayout() {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm,
                           QPageLayout::Millimeter);
    }

    // Returns an img tag sized in layout units. The result is empty when no screenshot has that
    // name or its size is empty.
    QString picture(const QString& name, int width) const {
        const QSize size = sizes_.value(name);
        if (size.isEmpty()) {
            return {};
        }
        // Wide screens take the text width; tall ones are kept from filling a page.
        const int shown = std::min({width, size.width(), 380 * size.width() / size.height()});
        return QStringLiteral("<img src='img:%1' width='%2' height='%3'>")
            .arg(name)
            .arg(shown)
            .arg(size.height() * shown / size.width());
    }

    // The cover page. Its screenshot is "avvio", at most 560 units wide, and the maker fields are
    // HTML-escaped.
    QString titlePage() const {
        return QStringLiteral(
                   "<p align='center' style='margin-top:120px; font-size:40pt; font-weight:bold; "
                   "color:#2B5C8A'>Vantorio</p>"
                   "<p align='center' style='font-size:18pt; color:#444444'>Guida all'utilizzo "
                   "del software</p>"
                   "<p align='center' style='font-size:12pt; color:#666666'>Cataloghi "
                   "fotografici di monete per collezionisti e studiosi di numismatica</p>"
                   "<p align='center' style='margin-top:40px'>%1</p>"
                   "<p align='center' style='margin-top:40px; font-size:10pt; "
                   "color:#666666'>%2<br>%3 &middot; %4</p>")
            .arg(picture(QStringLiteral("avvio"), 560), kMakerName.toHtmlEscaped(),
                 kMakerSiteShown.toHtmlEscaped(), kMakerEmail.toHtmlEscaped());
    }

    // The contents list on a page of its own. pages needs one entry per chapter, in chapter order.
    QString contents(const QList<int>& pages) const {
        QString html = QStringLiteral(
            "<p style='page-break-before:always; margin-bottom:24px; color:#2B5C8A; "
            "font-size:20pt; font-weight:bold'>Indice</p>"
            "<table width='100%' cellspacing='0' cellpadding='6' style='font-size:12pt'>");
        for (int k = 0; k < chapters_.size(); ++k) {
            // One row per chapter. The middle cell holds only the title, which contentsLinks uses
            // to find the row again.
            html += QStringLiteral(
                        "<tr><td width='30'>%1.</td><td>%2</td><td align='right'>%3</td></tr>")
                        .arg(k + 1)
                        .arg(chapters_.at(k).title.toHtmlEscaped())
                        .arg(pages.at(k));
        }
        return html + QStringLiteral("</table>");
    }

    // Each chapter starts a new page with a level-1 heading, which chapterPages counts.
    QString chapterHtml(int number, const Chapter& chapter) const {
        QString html = QStringLiteral(
                           "<h1 style='page-break-before:always; color:#2B5C8A; "
                           "font-size:20pt'>%1. %2</h1>")
                           .arg(number)
                           .arg(chapter.title.toHtmlEscaped());
        // Adds, in list order, every figure whose after equals the given count. Two figures
        // sharing an index appear one below the other.
        auto placeFigures = [&](int after) {
            for (const Figure& figure : chapter.figures) {
                if (figure.after == after) {
                    html += QStringLiteral("<p align='center'>%1<br><i>%2</i></p>")
                                .arg(picture(figure.shot, 520), figure.caption.toHtmlEscaped());
                }
            }
        };
        // Figures with after 0 go before the first block; one with after i follows block i,
        // counting from 1.
        placeFigures(0);
        for (int i = 0; i < chapter.blocks.size(); ++i) {
            html += chapter.blocks.at(i);
            placeFigures(i + 1);
        }
        return html;
    }

    // Rebuilds the whole document from HTML, so earlier caption breaks are dropped and worked out
    // again.
    void layOut(const QList<int>& pages) {
        QString html = titlePage() + contents(pages);
        for (int k = 0; k < chapters_.size(); ++k) {
            html += chapterHtml(k + 1, chapters_.at(k));
        }
        document_.setHtml(html);
        // Pages are cut at the body height, which pageOf and print also divide by.
        document_.setPageSize(pageSize_);
        finishLayout();
        keepCaptions();
    }

    // Changes are laid out lazily, a part at a time; positions are only read on a whole layout.
    void finishLayout() const { (void)document_.pageCount(); }

    // The page index from 0 for a document y. With pages 975.12 units high, y = 1000 lies on page
    // 1.
    int pageOf(qreal y) const { return int(std::floor(y / pageSize_.height())); }

    // A picture whose caption would fall on the next page goes there with it.
    void keepCaptions() {
        // A picture paragraph holds the image, a line break and the caption, so it spans at least
        // two lines. Blocks without an image, or with one line, are skipped.
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            bool hasPicture = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                hasPicture = hasPicture || it.fragment().charFormat().isImageFormat();
            }
            const QTextLayout* layout = block.layout();
            if (!hasPicture || layout->lineCount() < 2) {
                continue;
            }
            const qreal top = layout->position().y();
            const QTextLine last = layout->lineAt(layout->lineCount() - 1);
            // Compares the page of the first line with that of the last. If they differ, the whole
            // block moves to a new page.
            if (pageOf(top + layout->lineAt(0).y()) != pageOf(top + last.y())) {
                QTextBlockFormat format = block.blockFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(block).setBlockFormat(format);
                // Lays out again at once, so later blocks are measured at their new positions.
                finishLayout();
            }
        }
    }

    // Each line of the contents leads to its chapter: the line's whole width, in PDF points.
    QList<PageLink> contentsLinks(const QList<int>& pages, qreal pageTop) const {
        // The top-left of the printable area in points, that is, the page margins.
        const QPointF origin = pageLayout().paintRect(QPageLayout::Point).topLeft();
        // 72 / 96 = 0.75 points per layout unit.
        constexpr qreal pointsPerUnit = 72 / kLayoutDpi;
        QList<PageLink> links;
        QTextBlock block = document_.begin();
        for (int k = 0; k < chapters_.size(); ++k) {
            // The search resumes from the previous row, so the rows are found in chapter order.
            // Blocks outside a table, such as headings, are passed over.
            while (block.isValid() &&
                   !(QTextCursor(block).currentTable() && block.text() == chapters_.at(k).title)) {
                block = block.next();
            }
            if (!block.isValid()) {
                // If any row cannot be found, no links are made at all rather than some being
                // misplaced.
                return {};
            }
            const QRectF box = document_.documentLayout()->blockBoundingRect(block);
            const int page = pageOf(box.top());
            // Adds five units of slack above and below the row. Subtracting whole pages gives y
            // within its page.
            const qreal top = box.top() - 5 - page * pageSize_.height();
            const qreal bottom = box.bottom() + 5 - page * pageSize_.height();
            // PDF y grows upwards, so y becomes pageTop − top margin − y × 0.75. The row's bottom
            // gives the lower edge and its top the upper edge, across the full text width.
            links.append({page,
                          QRectF(QPointF(origin.x(), pageTop - origin.y() - bottom * pointsPerUnit),
                                 QPointF(origin.x() + pageSize_.width() * pointsPerUnit,
                                         pageTop - origin.y() - top * pointsPerUnit)),
                          pages.at(k) - 1});
        }
        return links;
    }

    // The page of each chapter's heading, counted from 1.
    QList<int> chapterPages() const {
        // Only chapterHtml, of the HTML builders here, emits level-1 headings, so entry k belongs
        // to chapter k.
        QList<int> pages;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() == 1) {
                const QRectF box = document_.documentLayout()->blockBoundingRect(block);
                // Adds one because the printed numbers count the cover as page 1.
                pages.append(pageOf(box.top()) + 1);
            }
        }
        return pages;
    }

    // Paints every document page onto its own PDF page and adds the page number. It returns false
    // if the painter cannot start, a page cannot be added, or the painter fails to finish.
    bool print(QIODevice& device) {
        QPdfWriter writer(&device);
        writer.setTitle(QStringLiteral("Vantorio - Guida all'utilizzo del software"));
        writer.setCreator(QStringLiteral("Vantorio"));
        writer.setPageLayout(pageLayout());
        QPainter painter;
        if (!painter.begin(&writer)) {
            return false;
        }
        // Device units per layout unit, taken from the writer's resolution.
        const qreal scale = writer.resolution() / kLayoutDpi;
        // The footer strip spans the printable width, from the bottom of the body down to the
        // bottom margin.
        const QRectF footer(0, pageSize_.height() * scale, writer.width(),
                            writer.height() - pageSize_.height() * scale);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        painter.setPen(QColor(0x66, 0x66, 0x66));
        const int count = document_.pageCount();
        for (int page = 0; page < count; ++page) {
            if (page > 0 && !writer.newPage()) {
                return false;
            }
            painter.save();
            // Drawing happens in layout units. The translation brings this page's slice to the
            // top, and the clip keeps the next page's text off this one.
            painter.scale(scale, scale);
            const QRectF shown(QPointF(0, page * pageSize_.height()), pageSize_);
            painter.translate(0, -shown.top());
            painter.setClipRect(shown);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = shown;
            document_.documentLayout()->draw(&painter, context);
            // Restored before the footer, so the number is drawn in device units.
            painter.restore();
            // The title page goes without a number.
            if (page > 0) {
                // Printed numbers are page + 1, so the contents page shows 2, which matches
                // chapterPages.
                painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                                 QString::number(page + 1));
            }
        }
        return painter.end();
    }

    // The whole manual, rebuilt on each layOut.
    QTextDocument document_;
    // Only a paint device that carries the layout resolution; nothing is drawn into it.
    QImage layoutDevice_{1, 1, QImage::Format_RGB32};
    // One document page in layout units: the body less the footer.
    QSizeF pageSize_;
    // Stored screenshot sizes by name, after any scaling, read by picture.
    QHash<QString, QSize> sizes_;
    // Chapters in the order they were added, which is also their numbering.
    QList<Chapter> chapters_;
};

// A bordered two-column table of keys and commands. Both cells are HTML-escaped.
QString keyTable(const QList<QPair<QString, QString>>& rows) {
    QString html = QStringLiteral(
        "<table width='100%' cellspacing='0' cellpadding='5' border='1' "
        "style='font-size:11pt; border-color:#B0C4DE; border-collapse:collapse; "
        "margin-top:6px; margin-bottom:12px'>"
        "<tr style='background-color:#DCE6F2'><th align='left' width='38%'>Tasti</th>"
        "<th align='left'>Comando</th></tr>");
    for (const auto& [keys, command] : rows) {
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(keys.toHtmlEscaped(), command.toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

// Items go in as HTML without escaping, so they may carry markup such as italics.
QString itemList(const QStringList& items) {
    QString html = QStringLiteral("<ul style='font-size:11pt'>");
    for (const QString& item : items) {
        html += QStringLiteral("<li style='margin-bottom:4px'>%1</li>").arg(item);
    }
    return html + QStringLiteral("</ul>");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without a path argument the tool exits with status 2.
    if (argc < 2) {
        qCritical("usage: make_manual <Guida.pdf>");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // All screenshots are taken before any chapter is added.
    Manual manual(shootScreens());
    // Figure indexes refer to the topic's paragraphs: 0 goes before the first, n after paragraph
    // n.
    manual.chapter(generalTopic(),
                   {{0, QStringLiteral("password"), QStringLiteral("La finestra di accesso.")},
                    {2, QStringLiteral("avvio"), QStringLiteral("La schermata iniziale.")},
                    {22, QStringLiteral("cambiapassword"),
                     QStringLiteral("La finestra per cambiare la password.")}});
    manual.chapter(catalogueTopic(), {{3, QStringLiteral("creacatalogo"),
                                       QStringLiteral("Creazione di un nuovo catalogo.")},
                                      {5, QStringLiteral("apricatalogo"),
                                       QStringLiteral("Apertura ed eliminazione dei cataloghi.")}});
    manual.chapter(
        editorTopic(),
        {{0, QStringLiteral("editor_scheda"), QStringLiteral("La scheda di una moneta.")},
         {6, QStringLiteral("zoom"), QStringLiteral("La foto a schermo intero.")},
         {7, QStringLiteral("slideshow"),
          QStringLiteral("Lo slide show all'avvio, in attesa della prima foto.")},
         {8, QStringLiteral("allega"), QStringLiteral("I documenti allegati alla scheda.")},
         {9, QStringLiteral("trova_risultati"), QStringLiteral("I risultati di una ricerca.")},
         {11, QStringLiteral("anteprima"), QStringLiteral("L'anteprima della scheda.")},
         {11, QStringLiteral("guida"), QStringLiteral("La guida in linea.")}});
    manual.chapter(exportTopic(),
                   {{1, QStringLiteral("esporta"), QStringLiteral("L'esportazione in Excel.")}});
    // Printing has no help window of its own: the manual is where it is told.
    const HelpTopic printing{
        QStringLiteral("Stampa della scheda e dei riepiloghi."),
        {QStringLiteral(
             "Dalla scheda di una moneta, il pulsante dell'anteprima mostra la scheda così come "
             "apparirà sul foglio A4: la foto, i dati della moneta e, in fondo, la data e l'ora "
             "della stampa. Nell'anteprima si può ingrandire o ridurre la pagina, passare a "
             "schermo intero e stampare. Il pulsante Stampa della barra degli strumenti stampa "
             "la scheda direttamente, dopo la scelta della stampante, delle pagine e del numero "
             "di copie."),
         QStringLiteral(
             "Nella finestra dei risultati della ricerca e in quella della mancolista, il "
             "pulsante Stampa stampa l'elenco mostrato, nello stesso ordine, su fogli A4 "
             "orizzontali: il titolo «Catalogo monete» o «Mancolista monete» in cima alla prima "
             "pagina, una riga per ogni moneta e, dopo l'ultima riga, la data della stampa. Un "
             "elenco lungo prosegue sulle pagine seguenti."),
         QStringLiteral(
             "Se nel sistema non è installata alcuna stampante, Vantorio lo segnala e propone di "
             "salvare il documento in un file PDF: rispondendo Sì si sceglie il nome e la "
             "cartella del file, che si potrà stampare in seguito su un altro computer o inviare "
             "per posta elettronica."),
         QStringLiteral(
             "Le finestre per scegliere un file si aprono la prima volta nella cartella dei "
             "documenti e in seguito nella cartella dell'ultimo file scelto.")}};
    // Being a HelpTopic, its title loses its full stop and its paragraphs are escaped like those
    // of the other chapters.
    manual.chapter(printing,
                   {{1, QStringLiteral("stampa"), QStringLiteral("La stampa della scheda.")},
                    {2, QStringLiteral("mancolista"), QStringLiteral("La mancolista.")}});

    // The keyboard and the program folder are told only here, not in the help windows.
    // What Esc closes is said in this one sentence, kept apart so it can be changed alone.
    const QString escapeRule =
        QStringLiteral("Il tasto Esc equivale al pulsante di chiusura o di annullamento della "
                       "finestra aperta: guida, informazioni, mancolista, esportazione, anteprima "
                       "e stampa della scheda, cambio password, creazione e apertura dei "
                       "cataloghi, foto a schermo intero e slide show. Le finestre di ricerca, "
                       "degli allegati e della webcam si lasciano soltanto con i loro pulsanti; "
                       "la scheda, l'accesso e la schermata iniziale non rispondono al tasto Esc.");
    // Blocks here are ready HTML. Plain texts go through paragraph, while keyTable and itemList
    // supply their own markup.
    manual.chapter(
        QStringLiteral("Scorciatoie da tastiera"),
        {paragraph(QStringLiteral(
             "Nella scheda di una moneta i comandi più frequenti si possono dare anche dalla "
             "tastiera, senza prendere il mouse: è comodo soprattutto quando si inseriscono molte "
             "schede una dopo l'altra. I tasti sono questi:")),
         keyTable({{QStringLiteral("Ctrl+N"), QStringLiteral("Nuova scheda")},
                   {QStringLiteral("Ctrl+D"), QStringLiteral("Duplica la scheda")},
                   {QStringLiteral("Ctrl+S"), QStringLiteral("Salva la scheda")},
                   {QStringLiteral("Ctrl+F"), QStringLiteral("Trova: apre la ricerca")},
                   {QStringLiteral("Ctrl+P"), QStringLiteral("Stampa la scheda")},
                   {QStringLiteral("Ctrl+E"), QStringLiteral("Esporta il catalogo in Excel")},
                   {QStringLiteral("Pagina su / Pagina giù"),
                    QStringLiteral("Scheda precedente / scheda successiva")},
                   {QStringLiteral("Ctrl+Home / Ctrl+Fine"),
                    QStringLiteral("Prima scheda / ultima scheda")},
                   {QStringLiteral("F1"), QStringLiteral("Guida")},
                   {QStringLiteral("Invio"), QStringLiteral("Passa al campo successivo")}}),
         paragraph(QStringLiteral(
             "Mentre si compila la scheda, il tasto Invio porta al campo successivo, così che i "
             "dati di una moneta si possono digitare uno dopo l'altro senza staccare le mani "
             "dalla tastiera.")),
         paragraph(QStringLiteral(
             "Il tasto F1 apre la guida anche nelle altre schermate del programma, ciascuna con "
             "le spiegazioni che la riguardano.")),
         paragraph(escapeRule)});

    manual.chapter(
        QStringLiteral("La cartella del programma e le copie di sicurezza"),
        {paragraph(QStringLiteral(
             "Vantorio conserva tutto in un'unica cartella, la cartella del programma. Se "
             "all'installazione non se ne indica un'altra, è la cartella Vantorio nella cartella "
             "personale dell'utente (~/Vantorio); se il programma è stato installato con il "
             "comando ./run.sh seguito dal nome di una cartella, la cartella del programma è "
             "quella.")),
         paragraph(QStringLiteral("Nella cartella del programma si trovano:")),
         itemList({QStringLiteral("i cataloghi, un file con estensione NUM per ciascuno, ad "
                                  "esempio <i>Euro - Italia.num</i>;"),
                   QStringLiteral("la cartella <i>Foto_Monete</i>, con le foto delle monete;"),
                   QStringLiteral("la cartella <i>Documenti_Allegati</i>, con i documenti "
                                  "allegati alle schede;"),
                   QStringLiteral("il file <i>unins000.dll</i>, che custodisce la password di "
                                  "accesso;"),
                   QStringLiteral("il file <i>Archivio_Monete.xls</i>, scritto dall'ultima "
                                  "esportazione in Excel;"),
                   QStringLiteral("il programma stesso e questa guida, <i>Guida.pdf</i>.")}),
         paragraph(QStringLiteral(
             "Per fare una copia di sicurezza è sufficiente copiare l'intera cartella del "
             "programma su un altro supporto, ad esempio una chiavetta USB o un disco esterno, "
             "meglio se a programma chiuso. Conviene copiarla sempre per intero: le foto e i "
             "documenti allegati appartengono alle schede dei cataloghi, e una copia parziale "
             "li separerebbe.")),
         paragraph(QStringLiteral(
             "Per ripristinare i dati basta ricopiare la cartella al suo posto: al successivo "
             "avvio Vantorio ritrova i cataloghi, le foto, gli allegati e la password così come "
             "erano al momento della copia.")),
         paragraph(QStringLiteral(
             "Il comando ./run.sh --disinstalla (seguito dal nome della cartella, se il "
             "programma è stato installato altrove) rimuove il programma, il collegamento nel "
             "menu delle applicazioni e le icone, ma conserva tutti i dati: cataloghi, foto, "
             "documenti allegati, password, file esportato e guida restano nella cartella, "
             "pronti per una nuova installazione. Per eliminare anche i dati occorre cancellare "
             "la cartella a mano."))});

    // An empty result covers every failure: moved chapters, a failed print, or a PDF not laid out
    // as expected.
    const QByteArray pdf = manual.render();
    // The file is written only when the whole PDF, outline included, was made.
    if (pdf.isEmpty() || !replaceFile(path, pdf)) {
        qCritical("cannot write %s", qPrintable(path));
        return 1;
    }
    return 0;
}
