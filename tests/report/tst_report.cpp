// The report engine: preparing pages from templates, drawing them (checked on pictures and on
// PDF files read back with poppler's tools), printing through the scripted printing service,
// and the preview window.

#include <optional>

#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include "FakePlatform.h"
#include "FakePrinting.h"
#include "FileFaults.h"
#include "QtPrinting.h"
#include "Render.h"
#include "Report.h"
#include "ReportPreview.h"
#include "ReportPrint.h"

// Registers QMarginsF so orientation_data can use it as a column type.
Q_DECLARE_METATYPE(QMarginsF)

namespace {

// Every prepare call gets this fixed date, so [DATE] always prints as 14/03/2026, and the PDF
// checks search for exactly that word.
const QDate kToday(2026, 3, 14);

// Bold, centred, filled text with expressions on, so the footer's [DATE] is replaced when the
// report is prepared.
MemoStyle barStyle(double points) {
    MemoStyle style;
    style.fontFamily = QStringLiteral("Verdana");
    style.fontSize = points;
    style.bold = true;
    style.colour = Qt::white;
    style.fill = QColor(0x70, 0x80, 0x90);
    style.horizontal = HorizontalAlign::Centre;
    style.expressions = true;
    return style;
}

// Laid out as the printed result lists are: landscape A4, a title, one data band that may split
// holding every line in one memo, and a closing bar right after it.
std::unique_ptr<Report> listReport(const QStringList& lines) {
    auto report = std::make_unique<Report>(QStringLiteral("Riepilogo dati"));
    ReportPage* page = report->addPage();
    page->setOrientation(PageOrientation::Landscape);
    page->addBand(QStringLiteral("ReportTitle"), BandKind::ReportTitle, 8)
        ->add<ReportMemo>(QStringLiteral("txtTitolo"), QRectF(2, 1, 273, 5), barStyle(9))
        ->setText(QStringLiteral("Catalogo monete"));
    ReportBand* master = page->addBand(QStringLiteral("MasterData"), BandKind::MasterData, 28);
    // Lets the data band continue on the next page between lines; bandThatMayNotSplitStartsNewPage
    // turns this off to force the band to move whole.
    master->allowSplit = true;
    MemoStyle mono;
    mono.fontFamily = QStringLiteral("Courier New");
    mono.fontSize = 8;
    mono.expressions = true;
    auto* memo =
        master->add<ReportMemo>(QStringLiteral("txtRiepilogo"), QRectF(3, 0, 273, 27), mono);
    // The lines are set directly, so they are not split again at line breaks.
    memo->setLines(lines);
    // The height is 12.822 units per line, converted to millimetres, and the band is 10 units
    // taller than the memo. Both grow with the line count, so 200 lines give a band far taller
    // than one page.
    memo->setHeight(mmFromUnits(lines.size() * 12.822));
    master->setHeight(memo->height() + mmFromUnits(10));
    page->addBand(QStringLiteral("Footer"), BandKind::Footer, 8)
        ->add<ReportMemo>(QStringLiteral("txtPagina"), QRectF(3, 2, 272, 5), barStyle(8))
        ->setText(QStringLiteral("Stampa eseguita in data [DATE]"));
    return report;
}

// Each line starts with R and its number padded to three digits, such as "R007", which
// isLineNumber and memoOn recognise. From 1000 upwards the number has four digits and no longer
// matches.
QStringList numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines << QStringLiteral("R%1 Sesterzio di Nerone   Roma   64 d.C.")
                     .arg(i, 3, 10, QLatin1Char('0'));
    }
    return lines;
}

// A portrait A4 report with margins of 10 mm and nothing on it yet.
std::unique_ptr<Report> emptyReport() {
    auto report = std::make_unique<Report>(QStringLiteral("Prova"));
    report->addPage();
    return report;
}

// The RGB32 image starts uninitialised, so it is filled white first. The painter is scaled so
// renderPage can draw in millimetres; A4 at 10 dots per millimetre gives a 2100 x 2970 pixel
// image.
QImage renderAt(const PreparedPage& page, int dotsPerMm) {
    QImage image((page.paper * dotsPerMm).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(dotsPerMm, dotsPerMm);
    renderPage(painter, page);
    return image;
}

// Converts millimetres with the same factor as renderAt; toPoint rounds to the nearest pixel.
QColor pixelAt(const QImage& image, QPointF mm, int dotsPerMm) {
    return image.pixelColor((mm * dotsPerMm).toPoint());
}

// The number that starts each line of numberedLines, as pdftotext gives it: "R001".
bool isLineNumber(const QString& word) {
    // Exactly four characters, R followed by three digits, so ordinary words in the line are never
    // counted.
    return word.size() == 4 && word[0] == QLatin1Char('R') && word[1].isDigit() &&
           word[2].isDigit() && word[3].isDigit();
}

// A file that cannot be opened yields a placeholder, so a missing file never compares equal to
// expected bytes, not even empty ones.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A lightness below half counts as dark, which also catches antialiased text and outline pixels.
bool isDark(QColor colour) {
    return colour.lightness() < 128;
}

// Returns the first placed memo whose first line starts with the prefix, or null if none does.
// Only the first line is tested, so "R" finds the list memo on every page, while "R001" finds it
// only on the page where the list begins.
const PlacedMemo* memoOn(const PreparedPage& page, const QString& firstLineStart) {
    for (const PlacedObject& object : page.objects) {
        const auto* memo = std::get_if<PlacedMemo>(&object);
        if (memo && !memo->lines.isEmpty() && memo->lines.first().startsWith(firstLineStart)) {
            return memo;
        }
    }
    return nullptr;
}

}  // namespace

class TestReport : public QObject {
    Q_OBJECT

private slots:
    void pageWithoutBandsGivesOnePage();
    void orientation_data();
    void orientation();
    void findIgnoresLetterCase_data();
    void findIgnoresLetterCase();
    void memoTextSplitsAtLineBreaks();
    void dateExpression_data();
    void dateExpression();
    void wordWrapBreaksAtSpaces();

    void splittableBandContinuesBetweenLines();
    void bandThatMayNotSplitStartsNewPage();

    void memoTextCutAtItsEdges();
    void pictureScaledToFit_data();
    void pictureScaledToFit();
    void shapeFillAndOutline();

    void noPrinterOffersPdf_data();
    void noPrinterOffersPdf();
    void pdfFailureKeepsEarlierFile_data();
    void pdfFailureKeepsEarlierFile();
    void cancelledDialogPrintsNothing();
    void printsChosenPages_data();
    void printsChosenPages();
    void failedJobIsReported();
    void qtPrintingWritesPagesAtTheirPaper();
    void qtPrintDialog();

    void previewOffersAllowedCommands_data();
    void previewOffersAllowedCommands();
    void previewNavigatesAndPrintsThroughSamePath();
};

void TestReport::pageWithoutBandsGivesOnePage() {
    auto report = emptyReport();
    ReportPage* page = report->reportPage();
    page->add<ReportShape>(QStringLiteral("Shape1"), QRectF(1, 2, 50, 10), QColor(Qt::yellow));
    page->add<ReportMemo>(QStringLiteral("Memo1"), QRectF(5, 250, 80, 5))
        ->setText(QStringLiteral("in fondo"));
    page->add<ReportPicture>(QStringLiteral("Picture1"), QRectF(100, 100, 20, 20));

    // Objects placed on the page without bands are offset by the 10 mm margins: the shape at (1,
    // 2) lands at (11, 12), and the memo at (5, 250) lands at (15, 260). The order in which they
    // were added is kept.
    QVERIFY(report->prepare(kToday));
    QCOMPARE(report->preparedPages().size(), std::size_t(1));
    const PreparedPage& prepared = report->preparedPages().front();
    QCOMPARE(prepared.paper, QSizeF(210, 297));
    // The picture has no image, yet it still counts as a placed object.
    QCOMPARE(prepared.objects.size(), std::size_t(3));
    // Positions measured from the printable area, inside the 10 mm margins.
    QCOMPARE(std::get<PlacedShape>(prepared.objects[0]).frame, QRectF(11, 12, 50, 10));
    QCOMPARE(std::get<PlacedMemo>(prepared.objects[1]).frame, QRectF(15, 260, 80, 5));
    QCOMPARE(std::get<PlacedMemo>(prepared.objects[1]).lines, QStringList{"in fondo"});

    // Preparing again discards the earlier pages.
    QVERIFY(report->prepare(kToday));
    QCOMPARE(report->preparedPages().size(), std::size_t(1));
}

void TestReport::orientation_data() {
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<QMarginsF>("margins");  // left, top, right, bottom
    QTest::addColumn<bool>("toLandscape");
    QTest::addColumn<QSizeF>("expectedPaper");
    QTest::addColumn<QMarginsF>("expectedMargins");

    // Setting the orientation a page already has leaves both the paper and the margins alone; a
    // quarter turn is applied only on a change.
    QTest::newRow("portrait to portrait: unchanged")
        << QSizeF(210, 297) << QMarginsF(5, 6, 7, 8) << false << QSizeF(210, 297)
        << QMarginsF(5, 6, 7, 8);
    QTest::newRow("A4 10/10/10/10 to landscape")
        << QSizeF(210, 297) << QMarginsF(10, 10, 10, 10) << true << QSizeF(297, 210)
        << QMarginsF(10, 10, 10, 10);
    // Going to landscape: left <- top, right <- bottom, top <- right, bottom <- left.
    QTest::newRow("margins turn to landscape") << QSizeF(210, 297) << QMarginsF(1, 2, 3, 4) << true
                                               << QSizeF(297, 210) << QMarginsF(2, 3, 4, 1);
    // Back to portrait: left <- bottom, right <- top, top <- left, bottom <- right.
    QTest::newRow("margins turn back to portrait")
        << QSizeF(297, 210) << QMarginsF(2, 3, 4, 1) << false << QSizeF(210, 297)
        << QMarginsF(1, 2, 3, 4);
    QTest::newRow("landscape to landscape: unchanged")
        << QSizeF(297, 210) << QMarginsF(2, 3, 4, 1) << true << QSizeF(297, 210)
        << QMarginsF(2, 3, 4, 1);
}

void TestReport::orientation() {
    QFETCH(QSizeF, paper);
    QFETCH(QMarginsF, margins);
    QFETCH(bool, toLandscape);
    QFETCH(QSizeF, expectedPaper);
    QFETCH(QMarginsF, expectedMargins);

    ReportPage page;
    // The starting orientation is inferred from the paper's shape, so the page starts out
    // consistent before it is turned.
    const bool landscape = paper.width() > paper.height();
    page.setPaper(9, paper, landscape ? PageOrientation::Landscape : PageOrientation::Portrait);
    page.setMargins(margins);
    page.setOrientation(toLandscape ? PageOrientation::Landscape : PageOrientation::Portrait);
    QCOMPARE(page.paper(), expectedPaper);
    QCOMPARE(page.margins(), expectedMargins);
    QCOMPARE(page.orientation(),
             toLandscape ? PageOrientation::Landscape : PageOrientation::Portrait);
}

void TestReport::findIgnoresLetterCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");  // name of the object found, empty for none

    // Lookup folds only ASCII letters and returns the first match in page order. Doppio on the
    // first page wins over the shape DOPPIO on the added second page, and CITTÀ does not find
    // città because À and à differ outside ASCII.
    QTest::newRow("memo in a band, lower case") << "txtriepilogo"
                                                << "txtRiepilogo";
    QTest::newRow("band, upper case") << "MASTERDATA"
                                      << "MasterData";
    QTest::newRow("object on the page, mixed case") << "IMGlogo"
                                                    << "imgLogo";
    QTest::newRow("first of two equal names") << "DOPPIO"
                                              << "Doppio";
    QTest::newRow("only ASCII letters fold") << "CITTÀ"
                                             << "";
    QTest::newRow("unknown") << "txtNiente"
                             << "";
}

void TestReport::findIgnoresLetterCase() {
    QFETCH(QString, name);
    QFETCH(QString, found);

    // An empty list still provides the title, data and footer bands with their memos, which are
    // searched alongside the objects added below.
    auto report = listReport({});
    ReportPage* page = report->reportPage();
    page->add<ReportPicture>(QStringLiteral("imgLogo"), QRectF(0, 0, 10, 10));
    page->add<ReportMemo>(QStringLiteral("Doppio"), QRectF(0, 0, 10, 10));
    page->add<ReportMemo>(QStringLiteral("città"), QRectF(0, 0, 10, 10));
    report->addPage()->add<ReportShape>(QStringLiteral("DOPPIO"), QRectF(0, 0, 10, 10));

    ReportObject* object = report->findObject(name);
    QCOMPARE(object ? object->name() : QString(), found);
    if (object) {
        // The template lookup must return the very object findObject returned.
        QCOMPARE(report->find<ReportObject>(name), object);
    }
}

void TestReport::memoTextSplitsAtLineBreaks() {
    ReportMemo memo(QStringLiteral("Memo1"), QRectF(0, 0, 50, 20));
    // LF, CR-LF and a lone CR each end a line.
    memo.setText(QStringLiteral("uno\ndue\r\ntre\rquattro"));
    QCOMPARE(memo.lines(), (QStringList{"uno", "due", "tre", "quattro"}));
    memo.clearLines();
    memo.addLine(QStringLiteral("[DATE]"));
    QCOMPARE(memo.lineCount(), 1);
    memo.setText(QString());
    // Empty text still leaves one empty line, not zero lines.
    QCOMPARE(memo.lines(), QStringList{QString()});
}

void TestReport::dateExpression_data() {
    QTest::addColumn<bool>("expressions");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");

    // [DATE] is matched in any letter case and replaced with the date as dd/MM/yyyy, but only when
    // the memo's expressions are on. Other bracketed words and an unclosed bracket stay as
    // written.
    QTest::newRow("on") << true << "Stampa eseguita in data [DATE]"
                        << "Stampa eseguita in data 14/03/2026";
    QTest::newRow("off") << false << "Stampa eseguita in data [DATE]"
                         << "Stampa eseguita in data [DATE]";
    QTest::newRow("on, twice, lower case") << true << "[date] - [DATE]"
                                           << "14/03/2026 - 14/03/2026";
    QTest::newRow("on, other expression stays") << true << "[ALTRO] e [DATE]"
                                                << "[ALTRO] e 14/03/2026";
    QTest::newRow("on, unclosed bracket") << true << "dal [DATE"
                                          << "dal [DATE";
}

void TestReport::dateExpression() {
    QFETCH(bool, expressions);
    QFETCH(QString, text);
    QFETCH(QString, printed);

    auto report = emptyReport();
    MemoStyle style;
    style.expressions = expressions;
    report->reportPage()
        ->add<ReportMemo>(QStringLiteral("txtPagina"), QRectF(0, 0, 150, 6), style)
        ->setText(text);
    QVERIFY(report->prepare(kToday));
    const auto& memo = std::get<PlacedMemo>(report->preparedPages().front().objects.front());
    QCOMPARE(memo.lines, QStringList{printed});
    // The template keeps its text for the next preparation.
    QCOMPARE(report->find<ReportMemo>(u"txtPagina")->text(), text);
}

void TestReport::wordWrapBreaksAtSpaces() {
    auto report = emptyReport();
    MemoStyle style;
    style.fontSize = 10;
    style.wordWrap = true;
    auto* memo =
        report->reportPage()->add<ReportMemo>(QStringLiteral("Memo1"), QRectF(0, 0, 40, 60), style);
    memo->setText(QStringLiteral("Testa laureata di Nerone a destra\n") +
                  QString(60, QLatin1Char('W')));
    QVERIFY(report->prepare(kToday));
    const auto& placed = std::get<PlacedMemo>(report->preparedPages().front().objects.front());
    QVERIFY(placed.lines.size() >= 4);
    // The inner width is the memo's width less an inner margin on each side, converted into the
    // units the font metrics measure in; every wrapped line must fit within it.
    const double inner = (40 - 2 * kMemoMarginX) * kTextUnitsPerMm;
    // Broken at a blank, as late as the width allows.
    const QString first = placed.lines[0];
    // The first line must be a leading part of the first sentence that ends just before a blank,
    // so the break fell at a space.
    QVERIFY(QStringLiteral("Testa laureata di Nerone a destra").startsWith(first + ' '));
    // Adding the next line's first word would overflow, which proves the break came as late as the
    // width allows.
    QVERIFY(placed.look->metrics.horizontalAdvance(first + ' ' +
                                                   placed.lines[1].section(' ', 0, 0)) > inner);
    QString rejoined;
    for (const QString& line : placed.lines) {
        QVERIFY2(placed.look->metrics.horizontalAdvance(line) <= inner, qPrintable(line));
        QVERIFY(!line.startsWith(QLatin1Char(' ')) && !line.endsWith(QLatin1Char(' ')));
        rejoined += line;
    }
    // Nothing is lost but the blanks at the breaks: the long word is broken between characters.
    QCOMPARE(rejoined.remove(QLatin1Char(' ')),
             QStringLiteral("TestalaureatadiNeroneadestra") + QString(60, QLatin1Char('W')));
}

void TestReport::splittableBandContinuesBetweenLines() {
    const QStringList lines = numberedLines(200);
    auto report = listReport(lines);
    QVERIFY(report->prepare(kToday));
    const std::vector<PreparedPage>& pages = report->preparedPages();
    // 200 lines at this pitch need at least three landscape pages.
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));

    // In the prepared pages: every line once, in order, and no line crosses a page's cut.
    const QRectF area(10, 10, 277, 190);
    QStringList printed;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        QCOMPARE(pages[p].paper, QSizeF(297, 210));
        const PlacedMemo* memo = memoOn(pages[p], QStringLiteral("R"));
        QVERIFY(memo);
        const double pitch = memo->look->pitch;
        // The top of the first printed line is the frame's top plus the inner margin plus
        // firstLine whole pitches. It must not lie above the clip, so no line is cut at its top.
        const double firstTop = memo->frame.top() + kMemoMarginY + memo->firstLine * pitch;
        const double lastBottom = firstTop + memo->lines.size() * pitch;
        QVERIFY(firstTop >= memo->clip.top() - 1e-6);
        if (p > 0) {
            QCOMPARE(firstTop, area.top());  // continued at the top of the page
        }
        if (p + 1 < pages.size()) {
            // Cut below a whole line, and no further up than the page requires.
            QVERIFY(lastBottom <= memo->clip.bottom() + 1e-6);
            QVERIFY(lastBottom <= area.bottom() + 1e-6);
            // The gap left below the last line is smaller than one pitch, so no further whole line
            // would have fitted on the page.
            QVERIFY(area.bottom() - lastBottom < pitch);
        }
        printed << memo->lines;
    }
    // Joined together, the pages' lines must equal the input, so no line is lost, repeated or
    // reordered across the breaks.
    QCOMPARE(printed, lines);

    // In the PDF file: the title on the first page only, each line once and whole inside the
    // printable area, and the closing bar right after the last line.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("lista.pdf"));
    QVERIFY(writePdf(*report, pdf));
    const QList<PdfWord> words = pdfWords(pdf);
    // An empty word list means the PDF could not be read back as text, so the message names the
    // tool the check needs.
    QVERIFY2(!words.isEmpty(), "pdftotext (poppler-utils) is needed");
    QStringList numbers;
    PdfWord last{};
    QList<int> titlePages;
    PdfWord date{};
    for (const PdfWord& word : words) {
        if (word.text == QStringLiteral("Catalogo")) {
            titlePages << word.page;
        } else if (word.text == QStringLiteral("14/03/2026")) {
            date = word;
        } else if (isLineNumber(word.text)) {
            numbers << word.text;
            // Half a millimetre is allowed at the top, because the extracted word boxes can start
            // slightly above the line's own top.
            QVERIFY2(word.box.top() >= area.top() - 0.5 && word.box.bottom() <= area.bottom(),
                     qPrintable(word.text));
            last = word;
        }
    }
    QCOMPARE(titlePages, QList<int>{1});
    QCOMPARE(numbers.size(), 200);
    QCOMPARE(numbers.first(), QStringLiteral("R001"));
    QCOMPARE(numbers.last(), QStringLiteral("R200"));
    // removeDuplicates returns how many entries it removed, so zero means every line number
    // appears once.
    QCOMPARE(numbers.removeDuplicates(), qsizetype(0));
    // The footer's date falls on the last page, just below the last data line.
    QCOMPARE(date.page, int(pages.size()));
    QCOMPARE(last.page, date.page);
    QVERIFY(date.box.top() > last.box.bottom());
    QVERIFY(date.box.top() - last.box.bottom() < 8);
}

void TestReport::bandThatMayNotSplitStartsNewPage() {
    auto report = listReport(numberedLines(10));
    ReportPage* page = report->reportPage();
    auto* title = report->find<ReportBand>(u"ReportTitle");
    auto* master = report->find<ReportBand>(u"MasterData");
    title->setHeight(160);
    master->allowSplit = false;
    QVERIFY(report->prepare(kToday));
    // 160 mm of title leave 30 mm, less than the data band needs: it moves whole.
    QCOMPARE(report->preparedPages().size(), std::size_t(2));
    const PlacedMemo* memo = memoOn(report->preparedPages()[1], QStringLiteral("R001"));
    QVERIFY(memo);
    // The band moved whole, so the memo starts at the top of the second page's printable area and
    // holds all ten lines.
    QCOMPARE(memo->frame.top(), page->printableArea().top());
    QCOMPARE(memo->lines.size(), qsizetype(10));
    // The first page keeps only the title; no part of the data band stays behind.
    QVERIFY(!memoOn(report->preparedPages()[0], QStringLiteral("R")));
}

void TestReport::memoTextCutAtItsEdges() {
    auto report = emptyReport();
    const QString hidden = QStringLiteral("NASCOSTO");
    report->reportPage()
        ->add<ReportMemo>(QStringLiteral("Memo1"), QRectF(0, 0, 30, 5))
        ->setText(QStringLiteral("Inizio ") + QString(40, QLatin1Char('X')) + QLatin1Char(' ') +
                  hidden);
    QVERIFY(report->prepare(kToday));

    constexpr int d = 10;
    // The memo runs from 10 to 40 mm across and 10 to 15 mm down on the paper; at 10 dots per
    // millimetre that is rows 100 to 149.
    const QImage image = renderAt(report->preparedPages().front(), d);
    bool darkInside = false;
    bool darkOutside = false;
    for (int y = 10 * d; y < 15 * d; ++y) {
        // The column three pixels inside the right edge must hold text, so the line does reach the
        // edge.
        darkInside = darkInside || isDark(image.pixelColor(40 * d - 3, y));
        // Nothing dark is allowed from 0.2 mm right of the edge up to 80 mm, so the text is
        // clipped at the frame.
        for (int x = 40 * d + 2; x < 80 * d; ++x) {
            darkOutside = darkOutside || isDark(image.pixelColor(x, y));
        }
    }
    QVERIFY(darkInside);
    QVERIFY(!darkOutside);

    // The file holds only what shows: the word past the edge is not in it.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("taglio.pdf"));
    QVERIFY(writePdf(*report, pdf));
    const QList<PdfWord> words = pdfWords(pdf);
    // The extracted words are only "Inizio" and a cut run of X; the 3 mm allowance past 40 mm
    // covers the width of the last glyph.
    QCOMPARE(words.size(), 2);
    QCOMPARE(words[0].text, QStringLiteral("Inizio"));
    QVERIFY(words[1].text.startsWith(QLatin1Char('X')));
    QVERIFY(words[1].text.size() < 40);
    QVERIFY(words[1].box.right() < 40 + 3);
}

void TestReport::pictureScaledToFit_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("centred");
    // The object is placed at (10, 20) inside the margins, so it sits at (20, 30) on the paper.
    // The picture is scaled by the smaller ratio to keep its shape: 400 x 40 gives min(100/400,
    // 40/40) = 0.25, which makes it 100 x 10, centred at 30 + (40 - 10) / 2 = 45. 40 x 400 gives
    // 0.1, so 4 x 40 at x 20 + 48 = 68. 5 x 4 gives 10, so 50 x 40 at x 45.
    QTest::addColumn<QRectF>("expected");  // on the paper; the object is at (20, 30), 100 x 40

    QTest::newRow("wide, centred") << QSize(400, 40) << true << QRectF(20, 45, 100, 10);
    QTest::newRow("tall, centred") << QSize(40, 400) << true << QRectF(68, 30, 4, 40);
    QTest::newRow("small, enlarged") << QSize(5, 4) << true << QRectF(45, 30, 50, 40);
    QTest::newRow("wide, top-left") << QSize(400, 40) << false << QRectF(20, 30, 100, 10);
    QTest::newRow("tall, top-left") << QSize(40, 400) << false << QRectF(20, 30, 4, 40);
}

void TestReport::pictureScaledToFit() {
    QFETCH(QSize, picture);
    QFETCH(bool, centred);
    QFETCH(QRectF, expected);

    QImage red(picture, QImage::Format_RGB32);
    red.fill(Qt::red);
    auto report = emptyReport();
    report->reportPage()
        ->add<ReportPicture>(QStringLiteral("imgLogo"), QRectF(10, 20, 100, 40), centred)
        ->setPicture(red);
    red.fill(Qt::blue);  // the report keeps its own copy
    QVERIFY(report->prepare(kToday));

    constexpr int d = 10;
    const QImage image = renderAt(report->preparedPages().front(), d);
    QCOMPARE(pixelAt(image, expected.center(), d), QColor(Qt::red));
    // Samples taken 0.3 mm inside the corners avoid pixel rounding at the picture's edges.
    QCOMPARE(pixelAt(image, expected.topLeft() + QPointF(0.3, 0.3), d), QColor(Qt::red));
    QCOMPARE(pixelAt(image, expected.bottomRight() - QPointF(0.3, 0.3), d), QColor(Qt::red));
    const QRectF object(20, 30, 100, 40);
    const QPointF outside[] = {{expected.left() - 0.5, expected.center().y()},
                               {expected.right() + 0.5, expected.center().y()},
                               {expected.center().x(), expected.top() - 0.5},
                               {expected.center().x(), expected.bottom() + 0.5}};
    // Points just outside the picture are checked only when they still lie inside the object's
    // frame, where the area the picture leaves uncovered must stay white.
    for (const QPointF& point : outside) {
        if (object.contains(point)) {
            QCOMPARE(pixelAt(image, point, d), QColor(Qt::white));
        }
    }
}

void TestReport::shapeFillAndOutline() {
    auto report = emptyReport();
    report->reportPage()->add<ReportShape>(QStringLiteral("Shape15"), QRectF(10, 10, 40, 20),
                                           QColor(0xE6, 0xE6, 0xFA));
    report->reportPage()->add<ReportShape>(QStringLiteral("Shape16"), QRectF(60, 10, 40, 20));
    QVERIFY(report->prepare(kToday));
    constexpr int d = 20;
    const QImage image = renderAt(report->preparedPages().front(), d);
    // Shape15 covers 20 to 60 mm across and 20 to 40 mm down on the paper, and Shape16 covers 70
    // to 110 mm across. The centre of the second shape stays white because it has no fill colour.
    QCOMPARE(pixelAt(image, {40, 30}, d), QColor(0xE6, 0xE6, 0xFA));
    QCOMPARE(pixelAt(image, {90, 30}, d), QColor(Qt::white));
    // Outlines one unit (0.26 mm) wide, black.
    for (const QPointF& edge : {QPointF(20, 30), QPointF(40, 20), QPointF(70, 30), QPointF(90, 20),
                                QPointF(110, 25), QPointF(90, 40)}) {
        QVERIFY2(isDark(pixelAt(image, edge, d)),
                 qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
    }
    // Half a millimetre inside the left edge already shows the fill, so the outline is narrower
    // than that.
    QCOMPARE(pixelAt(image, {20.5, 30}, d), QColor(0xE6, 0xE6, 0xFA));
}

void TestReport::noPrinterOffersPdf_data() {
    QTest::addColumn<bool>("service");  // a printing service without printers, or none at all
    QTest::addColumn<NoticeButton>("answer");
    QTest::addColumn<QString>("savePath");  // empty: the save dialog is cancelled
    QTest::addColumn<bool>("written");

    // printReport returns false in every row, even when the PDF is written. Answering Yes opens a
    // save dialog, and a name typed without a suffix still produces copia.pdf.
    QTest::newRow("no service, No") << false << NoticeButton::No << "" << false;
    QTest::newRow("no printers, Yes, saved") << true << NoticeButton::Yes << "copia.pdf" << true;
    QTest::newRow("no service, Yes, name without suffix")
        << false << NoticeButton::Yes << "copia" << true;
    QTest::newRow("no printers, Yes, dialog cancelled") << true << NoticeButton::Yes << "" << false;
}

void TestReport::noPrinterOffersPdf() {
    QFETCH(bool, service);
    QFETCH(NoticeButton, answer);
    QFETCH(QString, savePath);
    QFETCH(bool, written);

    TestFolder folder;
    FakePlatform platform(folder.path());
    FakePrinting printing;
    // The service exists but lists no printer and has no default, which must lead to the same
    // question as having no service at all.
    printing.installed.clear();
    printing.defaultName.clear();
    platform.fakePrinting = service ? &printing : nullptr;
    platform.answers << answer;
    if (!savePath.isEmpty()) {
        platform.saveAnswers << folder.file(savePath);
    }
    auto report = listReport(numberedLines(120));
    QVERIFY(report->prepare(kToday));

    QVERIFY(!printReport(platform, nullptr, *report));
    QCOMPARE(platform.notices.size(), 1);
    QCOMPARE(platform.notices[0].kind, NoticeKind::Question);
    QCOMPARE(platform.notices[0].text,
             QStringLiteral("Nessuna stampante è installata nel sistema: il documento non può "
                            "essere stampato.\r\n\r\nSalvarlo in un file PDF?"));
    QCOMPARE(platform.notices[0].buttons, int(NoticeButton::Yes) | int(NoticeButton::No));
    QCOMPARE(platform.saveDialogs.size(), answer == NoticeButton::Yes ? 1 : 0);
    if (!platform.saveDialogs.isEmpty()) {
        // The proposed name is the report's title plus ".pdf", and overwriting an existing file
        // must be confirmed.
        QCOMPARE(platform.saveDialogs[0].fileName, QStringLiteral("Riepilogo dati.pdf"));
        QVERIFY(platform.saveDialogs[0].confirmOverwrite);
    }
    // Without a printer, no print dialog is shown and no job is sent.
    QVERIFY(printing.dialogs.isEmpty());
    QVERIFY(printing.jobs.isEmpty());
    const QString pdf = folder.file(QStringLiteral("copia.pdf"));
    QCOMPARE(QFile::exists(pdf), written);
    if (written) {
        QCOMPARE(pdfPages(pdf).size(), int(report->preparedPages().size()));
    }
}

void TestReport::pdfFailureKeepsEarlierFile_data() {
    QTest::addColumn<std::optional<Fault>>("fault");  // none: nothing injected
    QTest::addColumn<QString>("atTarget");            // "file" or "link"
    QTest::addColumn<bool>("fromPreview");  // the preview's command, else printing without printer
    const QString file = QStringLiteral("file");
    // One row for each write fault in kWriteFaults. The link row injects no fault, yet it must
    // fail, because the chosen path is a symbolic link to another file.
    for (const auto& [name, fault] : kWriteFaults) {
        QTest::newRow(name) << std::optional(fault) << file << false;
    }
    QTest::newRow("link chosen") << std::optional<Fault>() << QStringLiteral("link") << false;
    QTest::newRow("preview, short write") << std::optional(Fault::ShortWrite) << file << true;
    QTest::newRow("preview, rename") << std::optional(Fault::Rename) << file << true;
    QTest::newRow("control: nothing fails") << std::optional<Fault>() << file << false;
    QTest::newRow("control: preview") << std::optional<Fault>() << file << true;
}

// Saving the pages as PDF over an earlier file: a failure at any step is reported with the
// engine's error notice, never as done, and leaves the earlier file (or the file a chosen link
// leads to) byte for byte with nothing beside it.
void TestReport::pdfFailureKeepsEarlierFile() {
    QFETCH(std::optional<Fault>, fault);
    QFETCH(QString, atTarget);
    QFETCH(bool, fromPreview);
    const bool fails = fault || atTarget != QLatin1String("file");
    TestFolder folder;
    FakePlatform platform(folder.path());
    platform.answers << NoticeButton::Yes;  // no printer: keep the pages as PDF
    const QString target = folder.file(QStringLiteral("copia.pdf"));
    const QString outside = folder.file(QStringLiteral("altrove.pdf"));
    const QByteArray earlier("%PDF-1.4 il documento di prima");
    // The earlier content goes into the target itself, or into the file the link will lead to.
    QFile file(atTarget == QLatin1String("file") ? target : outside);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(earlier), earlier.size());
    file.close();
    if (atTarget == QLatin1String("link")) {
        QVERIFY(QFile::link(outside, target));
    }
    // A snapshot of the folder, so that any temporary file left behind, or a new file next to the
    // target, shows up afterwards.
    const QStringList before = filesIn(folder.path());
    platform.saveAnswers << target;
    auto report = listReport(numberedLines(120));
    QVERIFY(report->prepare(kToday));
    {
        std::optional<InjectedFault> injected;
        if (fault) {
            injected.emplace(*fault, 1000);  // the PDF is longer: cut inside it
        }
        if (fromPreview) {
            ReportPreview preview(platform, *report);
            preview.exportClick();
        } else {
            QVERIFY(!printReport(platform, nullptr, *report));
        }
    }

    QStringList notices = platform.noticeTexts();
    // Printing without a printer first asks whether to save as PDF; that question is taken off
    // before the remaining notices are compared, while the preview's export asks nothing.
    if (!fromPreview) {
        QVERIFY(!notices.isEmpty());
        QVERIFY(notices.takeFirst().startsWith(QStringLiteral("Nessuna stampante")));
    }
    QCOMPARE(notices,
             fails ? QStringList{QStringLiteral("Impossibile salvare il documento nel file PDF.")}
                   : QStringList());
    if (fails) {
        QCOMPARE(platform.notices.last().kind, NoticeKind::Error);
    }
    QCOMPARE(leftoverFiles(folder.path(), before), QStringList());
    QCOMPARE(filesIn(folder.path()), before);
    if (!fails) {
        QCOMPARE(pdfPages(target).size(), int(report->preparedPages().size()));
    } else if (atTarget == QLatin1String("file")) {
        QCOMPARE(fileBytes(target), earlier);
    } else {
        QVERIFY(QFileInfo(target).isSymLink());
        QCOMPARE(fileBytes(outside), earlier);
    }
}

// No dialog answer is queued, and the test expects the dialog to end as cancelled. The extra
// argument 2 must reach the dialog as its current page.
void TestReport::cancelledDialogPrintsNothing() {
    TestFolder folder;
    FakePlatform platform(folder.path());
    FakePrinting printing;
    platform.fakePrinting = &printing;
    printing.defaultName = QStringLiteral("Magazzino");
    auto report = listReport(numberedLines(120));
    QVERIFY(report->prepare(kToday));

    QVERIFY(!printReport(platform, nullptr, *report, 2));
    QCOMPARE(printing.dialogs.size(), 1);
    QCOMPARE(printing.dialogs[0].printer, QStringLiteral("Magazzino"));
    QCOMPARE(printing.dialogs[0].pageCount, int(report->preparedPages().size()));
    QCOMPARE(printing.dialogs[0].currentPage, 2);
    QVERIFY(printing.jobs.isEmpty());
    QVERIFY(platform.notices.isEmpty());
}

void TestReport::printsChosenPages_data() {
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("sent");  // 0-based pages in the order they are sent

    // The chosen pages are 1-based, and an empty list means every page. Out-of-range numbers are
    // dropped and the order given is kept, so {3, 1, 9} sends 0-based pages {2, 0}. Collated
    // copies repeat the whole set; uncollated copies repeat each page in turn.
    QTest::newRow("all pages") << QList<int>{} << 1 << true << QList<int>{0, 1, 2};
    QTest::newRow("list of pages, out of range dropped")
        << QList<int>{3, 1, 9} << 1 << true << QList<int>{2, 0};
    QTest::newRow("two copies, collated")
        << QList<int>{1, 2} << 2 << true << QList<int>{0, 1, 0, 1};
    QTest::newRow("two copies, page by page")
        << QList<int>{1, 2} << 2 << false << QList<int>{0, 0, 1, 1};
}

void TestReport::printsChosenPages() {
    QFETCH(QList<int>, chosen);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QList<int>, sent);

    TestFolder folder;
    FakePlatform platform(folder.path());
    FakePrinting printing;
    platform.fakePrinting = &printing;
    printing.pdfPath = folder.file(QStringLiteral("stampa.pdf"));
    printing.dialogAnswers << PrintSettings{QStringLiteral("Magazzino"), chosen, copies, collate,
                                            QString()};
    auto report = listReport(numberedLines(120));
    QVERIFY(report->prepare(kToday));
    // The rows assume exactly three prepared pages, which 120 lines give.
    QCOMPARE(report->preparedPages().size(), std::size_t(3));

    QVERIFY(printReport(platform, nullptr, *report));
    QCOMPARE(printing.jobs.size(), 1);
    const FakePrinting::Job& job = printing.jobs[0];
    QCOMPARE(job.settings.printer, QStringLiteral("Magazzino"));
    QCOMPARE(job.document, QStringLiteral("Riepilogo dati"));
    QCOMPARE(job.pages, sent);
    // The pages drawn are the prepared ones, landscape.
    const QList<QSizeF> paper = pdfPages(printing.pdfPath);
    QCOMPARE(paper.size(), sent.size());
    for (const QSizeF& size : paper) {
        QVERIFY(qAbs(size.width() - 297) < 0.5 && qAbs(size.height() - 210) < 0.5);
    }
    const QList<PdfWord> words = pdfWords(printing.pdfPath);
    const auto firstLineOf = [&words](int page) {
        for (const PdfWord& word : words) {
            if (word.page == page && isLineNumber(word.text)) {
                return word.text;
            }
        }
        return QString();
    };
    // Page k + 1 of the written PDF must start with the same line number as the prepared page sent
    // at position k, so the pages are drawn in the order they are sent.
    for (int k = 0; k < sent.size(); ++k) {
        const PlacedMemo* memo =
            memoOn(report->preparedPages()[std::size_t(sent[k])], QStringLiteral("R"));
        QCOMPARE(firstLineOf(k + 1), memo->lines.first().left(4));
    }
    QVERIFY(platform.notices.isEmpty());
}

void TestReport::failedJobIsReported() {
    TestFolder folder;
    FakePlatform platform(folder.path());
    FakePrinting printing;
    platform.fakePrinting = &printing;
    // The fake fails the next job after the dialog is accepted, which must give one error notice
    // and a false result.
    printing.failNextJob = true;
    printing.dialogAnswers << PrintSettings{QStringLiteral("Ufficio"), {}, 1, true, QString()};
    auto report = listReport(numberedLines(5));
    QVERIFY(report->prepare(kToday));

    QVERIFY(!printReport(platform, nullptr, *report));
    QCOMPARE(platform.notices.size(), 1);
    QCOMPARE(platform.notices[0].kind, NoticeKind::Error);
    QCOMPARE(platform.notices[0].text,
             QStringLiteral("Impossibile stampare il documento sulla stampante selezionata."));
}

void TestReport::qtPrintingWritesPagesAtTheirPaper() {
    auto list = listReport(numberedLines(120));
    QVERIFY(list->prepare(kToday));
    auto card = emptyReport();
    card->reportPage()
        ->add<ReportMemo>(QStringLiteral("Memo1"), QRectF(0, 0, 100, 5))
        ->setText(QStringLiteral("Verticale"));
    QVERIFY(card->prepare(kToday));
    const PreparedPage* pages[] = {&list->preparedPages()[0], &card->preparedPages()[0],
                                   &list->preparedPages()[2]};

    QTemporaryDir folder;
    PrintSettings settings;
    settings.outputFile = folder.filePath(QStringLiteral("qt.pdf"));
    // The pages are 1-based, so {3, 2} draws indices 2 and then 1: first the landscape list page,
    // then the portrait card. Each PDF page must take the paper size of its own page.
    settings.pages = {3, 2};
    QtPrinting printing;
    QVERIFY(printing.print(
        settings, QStringLiteral("Prova"), {QSizeF(297, 210), QSizeF(210, 297), QSizeF(297, 210)},
        [&pages](QPainter& painter, int index) { renderPage(painter, *pages[index]); }));
    const QList<QSizeF> paper = pdfPages(settings.outputFile);
    QCOMPARE(paper.size(), 2);
    QVERIFY(qAbs(paper[0].width() - 297) < 0.5 && qAbs(paper[0].height() - 210) < 0.5);
    QVERIFY(qAbs(paper[1].width() - 210) < 0.5 && qAbs(paper[1].height() - 297) < 0.5);
    const QList<PdfWord> words = pdfWords(settings.outputFile);
    const auto word = [&words](const QString& text) {
        for (const PdfWord& w : words) {
            if (w.text == text) {
                return w;
            }
        }
        // Page 0 stands for a word that was not found, so a missing word fails the page
        // comparisons.
        return PdfWord{0, {}, {}};
    };
    const QString lastLine = memoOn(*pages[2], QStringLiteral("R"))->lines.last().left(4);
    QCOMPARE(word(lastLine).page, 1);
    QCOMPARE(word(QStringLiteral("Verticale")).page, 2);
    // Drawn in millimetres from the paper's corner: memo at 10 mm plus the inner margin.
    QVERIFY(qAbs(word(QStringLiteral("Verticale")).box.left() - (10 + kMemoMarginX)) < 0.5);
}

// The real dialog: cancel gives nothing; OK as proposed gives every page, one copy.
void TestReport::qtPrintDialog() {
    QtPrinting printing;
    QString title;
    // The callback runs on the next modal window, which lets the test read the dialog's title and
    // close it without a user.
    onNextModal([&title](QWidget* dialog) {
        title = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->reject();
    });
    QVERIFY(!printing.printDialog(nullptr, {printing.defaultPrinter(), 3, 2}));
    QCOMPARE(title, QStringLiteral("Stampa"));

    onNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    const std::optional<PrintSettings> chosen =
        printing.printDialog(nullptr, {printing.defaultPrinter(), 3, 2});
    QVERIFY(chosen);
    // Accepting the proposed settings gives an empty page list, meaning every page.
    QCOMPARE(chosen->pages, QList<int>{});
    QCOMPARE(chosen->copies, 1);
}

void TestReport::previewOffersAllowedCommands_data() {
    QTest::addColumn<int>("commands");
    QTest::addColumn<QStringList>("offered");

    const QStringList all{
        "actStampa",        "actEsporta",     "actZoomMeno",         "actZoomPiu",
        "actSchermoIntero", "actPrimaPagina", "actPaginaPrecedente", "actPaginaSuccessiva",
        "actUltimaPagina",  "actChiudi"};
    // Commands are bit flags. Zoom brings two actions and the zoom combo box, Navigation brings
    // four actions, and 0xFFF sets every bit so the whole toolbar appears.
    QTest::newRow("print, zoom, full screen and close")
        << (int(PreviewCommand::Print) | int(PreviewCommand::Zoom) |
            int(PreviewCommand::FullScreen) | int(PreviewCommand::Close))
        << QStringList{"actStampa", "actZoomMeno", "actZoomPiu", "actSchermoIntero", "actChiudi"};
    QTest::newRow("navigation only") << int(PreviewCommand::Navigation)
                                     << QStringList{"actPrimaPagina", "actPaginaPrecedente",
                                                    "actPaginaSuccessiva", "actUltimaPagina"};
    QTest::newRow("everything") << 0xFFF << all;
}

void TestReport::previewOffersAllowedCommands() {
    QFETCH(int, commands);
    QFETCH(QStringList, offered);

    TestFolder folder;
    FakePlatform platform(folder.path());
    auto report = listReport(numberedLines(10));
    report->previewOptions.commands = commands;
    QVERIFY(report->prepare(kToday));
    ReportPreview preview(platform, *report);
    QStringList names;
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->objectName().startsWith(QStringLiteral("act"))) {
            names << action->objectName();
        }
    }
    names.sort();
    offered.sort();
    QCOMPARE(names, offered);
    // The zoom combo box exists exactly when zooming is offered.
    QCOMPARE(preview.findChild<QWidget*>(QStringLiteral("cboZoom")) != nullptr,
             offered.contains(QStringLiteral("actZoomPiu")));
}

void TestReport::previewNavigatesAndPrintsThroughSamePath() {
    TestFolder folder;
    FakePlatform platform(folder.path());
    FakePrinting printing;
    platform.fakePrinting = &printing;
    auto report = listReport(numberedLines(120));
    report->previewOptions.commands = 0xFFF;
    report->previewOptions.zoom = 0.75;
    QVERIFY(report->prepare(kToday));

    bool seen = false;
    // showPreview blocks until the modal window closes, so every check runs inside the callback.
    // The seen flag then proves the callback ran, because a failed QVERIFY there returns only from
    // the lambda.
    onNextModal([&](QWidget* window) {
        auto* preview = qobject_cast<ReportPreview*>(window);
        QVERIFY(preview);
        seen = true;
        QVERIFY(preview->isModal());
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(preview->zoom(), 0.75);
        auto* pagesView = preview->findChild<QWidget*>(QStringLiteral("pagPagine"));
        // The page's width in pixels at this zoom: millimetres times zoom times dots per inch over
        // 25.4. The view must be 32 pixels wider than the page, give or take one.
        const double pageWidth = 297 * 0.75 * preview->logicalDpiX() / 25.4;
        QVERIFY(qAbs(pagesView->width() - 32 - pageWidth) <= 1);
        QCOMPARE(preview->pageCount(), 3);
        QCOMPARE(preview->currentPage(), 1);

        preview->findChild<QAction*>(QStringLiteral("actUltimaPagina"))->trigger();
        QCOMPARE(preview->currentPage(), 3);
        preview->findChild<QAction*>(QStringLiteral("actPaginaPrecedente"))->trigger();
        QCOMPARE(preview->currentPage(), 2);
        QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("lblPagina"))->text(),
                 QStringLiteral("Pagina 2 di 3"));

        // The toolbar's print goes through the print dialog, for the page on view.
        preview->findChild<QAction*>(QStringLiteral("actStampa"))->trigger();
        // The first print opens the dialog on the page in view; no answer is queued, and no job
        // follows.
        QCOMPARE(printing.dialogs.size(), 1);
        QCOMPARE(printing.dialogs[0].currentPage, 2);
        QVERIFY(printing.jobs.isEmpty());
        // The queued answer picks page 2, which is sent as 0-based index 1.
        printing.dialogAnswers << PrintSettings{QStringLiteral("Ufficio"), {2}, 1, true, {}};
        preview->findChild<QAction*>(QStringLiteral("actStampa"))->trigger();
        QCOMPARE(printing.jobs.size(), 1);
        QCOMPARE(printing.jobs[0].pages, QList<int>{1});

        preview->findChild<QAction*>(QStringLiteral("actChiudi"))->trigger();
        QVERIFY(!preview->isVisible());
    });
    showPreview(platform, nullptr, *report);
    QVERIFY(seen);
}

// QTEST_MAIN builds the application object the preview's widgets and the printing dialogs need.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
