// The printed result lists: both screens' "Stampa" driven by name on catalogue files written by
// the test, printed through the scripted printing service into a PDF file that is read back
// with poppler's tools, line by line.

#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

#include <QPushButton>

#include "FakePlatform.h"
#include "FakePrinting.h"
#include "FileFaults.h"
#include "Mancolista_Euro_01.h"
#include "Report.h"
#include "RiepilogoReport.h"
#include "SearchFixture.h"
#include "TrovaEuro_01.h"

using namespace search_test;

namespace {

// The FakePlatform clock's day, as the closing bar prints it.
const QString kClosingBar = QStringLiteral("Stampa eseguita in data 14/03/2026");
const QRectF kPrintable(10, 10, 277, 190);  // A4 landscape inside 10 mm margins
constexpr double kPitch = 3.3925;           // mm from one list line to the next
constexpr double kUnit = 25.4 / 96;         // mm in one unit of 1/96 inch
constexpr double kNear = 0.05;              // mm: PDF coordinates are rounded

double inUnits(double millimetres) {
    return millimetres * 96 / 25.4;
}

struct PrintFixture : Fixture {
    FakePrinting printing;

    explicit PrintFixture(const QList<QByteArray>& records = {}) : Fixture(records) {
        platform.fakePrinting = &printing;
        printing.pdfPath = folder.file(QStringLiteral("stampa.pdf"));
    }
    void answerPrint() {
        printing.dialogAnswers << PrintSettings{QStringLiteral("Ufficio"), {}, 1, true, {}};
    }
};

// The search screen after "Cerca" with no criteria, or the want list once shown.
std::unique_ptr<QDialog> openList(bool wantList, Fixture& f) {
    if (wantList) {
        auto screen = std::make_unique<TfrmMancolista_Euro_01>(f.platform, f.editor, nullptr);
        screen->show();
        return screen;
    }
    auto screen = std::make_unique<TfrmTrovaEuro_01>(f.platform, f.editor, nullptr);
    screen->setModalita(QStringLiteral("euro_01"));
    screen->show();
    click(screen.get(), "btnCerca");
    return screen;
}

const Report& templateOf(QDialog* screen) {
    if (auto* search = qobject_cast<TfrmTrovaEuro_01*>(screen)) {
        return search->frxReport();
    }
    return qobject_cast<TfrmMancolista_Euro_01*>(screen)->frxReport();
}

// A line of text as it shows on the paper: its words left to right, one blank between them.
struct PrintedLine {
    int page;
    QRectF box;  // mm from the paper's corner
    QString text;
};

QList<PrintedLine> printedLines(QList<PdfWord> words) {
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.page != b.page ? a.page < b.page : a.box.top() < b.box.top();
    });
    QList<QList<PdfWord>> grouped;
    for (const PdfWord& word : words) {
        if (grouped.isEmpty() || grouped.last().first().page != word.page ||
            word.box.top() - grouped.last().first().box.top() > 1.0) {
            grouped.append(QList<PdfWord>());
        }
        grouped.last().append(word);
    }
    QList<PrintedLine> lines;
    for (QList<PdfWord>& line : grouped) {
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        PrintedLine printed{line.first().page, line.first().box, {}};
        QStringList texts;
        for (const PdfWord& word : line) {
            printed.box = printed.box.united(word.box);
            texts << word.text;
        }
        printed.text = texts.join(QLatin1Char(' '));
        lines << printed;
    }
    return lines;
}

// Every word with its page and place, to compare two printouts.
QStringList wordsWithPlaces(const QString& pdf) {
    QStringList all;
    for (const PdfWord& word : pdfWords(pdf)) {
        all << QStringLiteral("%1 %2 %3 %4")
                   .arg(word.page)
                   .arg(word.box.left(), 0, 'f', 2)
                   .arg(word.box.top(), 0, 'f', 2)
                   .arg(word.text);
    }
    return all;
}

QList<QByteArray> numberedCoins(int count) {
    // Written in reverse, so that the printed order is the list's and not the file's.
    QList<QByteArray> records;
    for (int i = count; i >= 1; --i) {
        const QByteArray n = QByteArray::number(i).rightJustified(3, '0');
        records << coin("M" + n, "Sesterzio di Nerone " + n, "Italia", "64 d.C.");
    }
    return records;
}

}  // namespace

class TestSearchPrint : public QObject {
    Q_OBJECT

private slots:
    void printsTitleLinesAndClosingBar_data();
    void printsTitleLinesAndClosingBar();
    void printingTwiceGivesSamePages();
    void nothingPrinted_data();
    void nothingPrinted();
    void noPrinterPdfFailureKeepsEarlierFile_data();
    void noPrinterPdfFailureKeepsEarlierFile();
};

void TestSearchPrint::printsTitleLinesAndClosingBar_data() {
    QTest::addColumn<bool>("wantList");
    QTest::addColumn<QList<QByteArray>>("records");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("memoUnits");  // height of the list memo, 1/96 inch
    QTest::addColumn<double>("bandUnits");  // height of the data band

    QTest::newRow("search, empty list: title, empty band, closing bar")
        << false << QList<QByteArray>{} << QStringLiteral("Catalogo monete") << 1 << 0.0 << 10.0;
    QTest::newRow("search, file order is not the list order")
        << false << QList<QByteArray>{coin("b7", "tre"), coin("A10", "due"), coin("a1", "uno")}
        << QStringLiteral("Catalogo monete") << 1 << 38.466 << 48.466;
    QTest::newRow("search, 100 lines over two pages")
        << false << numberedCoins(100) << QStringLiteral("Catalogo monete") << 2 << 1282.2
        << 1292.2;
    QTest::newRow("search, square brackets print as they stand")
        << false
        << QList<QByteArray>{coin("[X]", "Prova [DATE] e [PAGE#]", "[Nazione]", "[2002]"),
                             coin("B", "[DATE]")}
        << QStringLiteral("Catalogo monete") << 1 << 25.644 << 35.644;
    QTest::newRow("want list, flagged lines only")
        << true
        << QList<QByteArray>{coin("W2", "zeta", "Italia", "2002", "S\xEC"),
                             coin("W1", "alfa", "Italia", "2002", "No"),
                             coin("W0", "beta", "Italia", "2002", "S\xEC")}
        << QStringLiteral("Mancolista monete") << 1 << 25.644 << 35.644;
    QTest::newRow("want list, empty") << true << QList<QByteArray>{coin("W1", "alfa")}
                                      << QStringLiteral("Mancolista monete") << 1 << 0.0 << 10.0;
}

void TestSearchPrint::printsTitleLinesAndClosingBar() {
    QFETCH(bool, wantList);
    QFETCH(QList<QByteArray>, records);
    QFETCH(QString, title);
    QFETCH(int, pages);
    QFETCH(double, memoUnits);
    QFETCH(double, bandUnits);

    PrintFixture f(records);
    const auto screen = openList(wantList, f);
    const QStringList shown = shownLines(screen.get());
    f.answerPrint();
    click(screen.get(), "btnStampa");

    QCOMPARE(f.printing.dialogs.size(), 1);
    QCOMPARE(f.printing.dialogs[0].pageCount, pages);
    QCOMPARE(f.printing.jobs.size(), 1);
    const FakePrinting::Job& job = f.printing.jobs[0];
    QCOMPARE(job.document, QStringLiteral("Riepilogo dati"));
    QCOMPARE(job.pages.size(), pages);
    for (const QSizeF& paper : job.paper) {
        QCOMPARE(paper, QSizeF(297, 210));
    }
    QVERIFY(f.platform.notices.isEmpty());
    QVERIFY(screen->isVisible());  // printing does not close the screen

    // The template as the print left it: the shown lines, and heights made for them.
    const Report& report = templateOf(screen.get());
    const auto* memo = report.find<ReportMemo>(u"txtRiepilogo");
    QCOMPARE(memo->lines(), shown);
    QVERIFY2(qAbs(inUnits(memo->height()) - memoUnits) < 1e-6,
             qPrintable(QString::number(inUnits(memo->height()))));
    QVERIFY(qAbs(inUnits(report.find<ReportBand>(u"MasterData")->height()) - bandUnits) < 1e-6);

    // On paper: the title once at the top of page 1, then every shown line in the shown order,
    // whole, inside the printable area, then the closing bar right after the last line.
    const QList<PrintedLine> lines = printedLines(pdfWords(f.printing.pdfPath));
    QVERIFY2(!lines.isEmpty(), "pdftotext (poppler-utils) is needed");
    QCOMPARE(pdfPages(f.printing.pdfPath).size(), pages);
    QVERIFY(lines.size() >= 2);
    const PrintedLine& titleBar = lines.first();
    const PrintedLine& closingBar = lines.last();
    QCOMPARE(titleBar.text, title);
    QCOMPARE(titleBar.page, 1);
    QVERIFY2(qAbs(titleBar.box.top() - (10 + 1 + kUnit)) < kNear, qPrintable(title));
    QCOMPARE(closingBar.text, kClosingBar);
    QCOMPARE(closingBar.page, pages);

    const QList<PrintedLine> body = lines.mid(1, lines.size() - 2);
    QStringList expected;
    for (const QString& line : shown) {
        expected << line.simplified();
    }
    QStringList printed;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const PrintedLine& line = body[i];
        printed << line.text;
        QVERIFY2(line.box.top() > kPrintable.top() - kNear &&
                     line.box.bottom() < kPrintable.bottom() + kNear,
                 qPrintable(line.text));
        QVERIFY2(qAbs(line.box.left() - (10 + 3 + kUnit * 2)) < kNear, qPrintable(line.text));
        const bool lastOnPage = i + 1 == body.size() || body[i + 1].page != line.page;
        if (lastOnPage && line.page < pages) {
            // Cut between two lines, at the last one the page can hold.
            QVERIFY2(kPrintable.bottom() - line.box.bottom() < kPitch, qPrintable(line.text));
        }
        if (i > 0 && body[i - 1].page != line.page) {
            // Continued at the top of the next page.
            QVERIFY2(qAbs(line.box.top() - kPrintable.top()) < kNear, qPrintable(line.text));
        }
    }
    QCOMPARE(printed, expected);

    // The data band follows the 8 mm title band; the closing bar's band follows the data band,
    // which is 10 units taller than its lines, and its text lies 2 mm and 1 unit into it.
    if (!body.isEmpty()) {
        QVERIFY(qAbs(body.first().box.top() - (10 + 8 + kUnit)) < kNear);
    }
    const double closingTop = body.isEmpty() ? 10 + 8 + 10 * kUnit + 2 + kUnit
                                             : body.last().box.top() + kPitch + 10 * kUnit + 2;
    QVERIFY2(qAbs(closingBar.box.top() - closingTop) < kNear,
             qPrintable(QString::number(closingBar.box.top())));
    // "[DATE]" is replaced in the closing bar only.
    int dates = 0;
    for (const PrintedLine& line : lines) {
        dates += int(line.text.count(QStringLiteral("14/03/2026")));
    }
    QCOMPARE(dates, 1);
}

void TestSearchPrint::printingTwiceGivesSamePages() {
    PrintFixture f(numberedCoins(100));
    const auto screen = openList(false, f);
    f.answerPrint();
    f.answerPrint();
    click(screen.get(), "btnStampa");
    const QString first = f.printing.pdfPath;
    f.printing.pdfPath = f.folder.file(QStringLiteral("ancora.pdf"));
    click(screen.get(), "btnStampa");

    QCOMPARE(f.printing.jobs.size(), 2);
    QCOMPARE(f.printing.jobs[1].pages, f.printing.jobs[0].pages);
    const QStringList once = wordsWithPlaces(first);
    QVERIFY2(!once.isEmpty(), "pdftotext (poppler-utils) is needed");
    QCOMPARE(wordsWithPlaces(f.printing.pdfPath), once);

    // A shorter list on the same template replaces the lines and their heights.
    auto report = makeRiepilogoTemplate();
    QVERIFY(fillRiepilogo(*report, QStringLiteral("Primo"), shownLines(screen.get())));
    QVERIFY(fillRiepilogo(*report, QStringLiteral("Secondo"), {QStringLiteral("una riga")}));
    QCOMPARE(report->find<ReportMemo>(u"txtTitolo")->lines(), QStringList{"Secondo"});
    QCOMPARE(report->find<ReportMemo>(u"txtRiepilogo")->lines(), QStringList{"una riga"});
    QVERIFY(qAbs(inUnits(report->find<ReportMemo>(u"txtRiepilogo")->height()) - 12.822) < 1e-6);
    QVERIFY(qAbs(inUnits(report->find<ReportBand>(u"MasterData")->height()) - 22.822) < 1e-6);
}

void TestSearchPrint::nothingPrinted_data() {
    QTest::addColumn<bool>("printerInstalled");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<int>("notices");
    QTest::newRow("print dialog cancelled") << true << 1 << 0;
    QTest::newRow("no printer, PDF declined") << false << 0 << 1;
}

void TestSearchPrint::nothingPrinted() {
    QFETCH(bool, printerInstalled);
    QFETCH(int, dialogs);
    QFETCH(int, notices);
    PrintFixture f({coin("A", "uno"), coin("B", "due")});
    if (!printerInstalled) {
        f.printing.installed.clear();
        f.printing.defaultName.clear();
        f.platform.answers << NoticeButton::No;
    }
    const auto screen = openList(false, f);
    click(screen.get(), "btnStampa");
    QCOMPARE(f.printing.dialogs.size(), dialogs);
    QVERIFY(f.printing.jobs.isEmpty());
    QVERIFY(!QFile::exists(f.printing.pdfPath));
    QCOMPARE(f.platform.notices.size(), notices);
    if (notices > 0) {
        QCOMPARE(f.platform.notices[0].kind, NoticeKind::Question);
        QVERIFY(f.platform.saveDialogs.isEmpty());
    }
    QVERIFY(screen->isVisible());
}

void TestSearchPrint::noPrinterPdfFailureKeepsEarlierFile_data() {
    QTest::addColumn<bool>("wantList");
    QTest::addColumn<std::optional<Fault>>("fault");  // none: the control row
    QTest::newRow("search, no space") << false << std::optional(Fault::NoSpace);
    QTest::newRow("want list, short write") << true << std::optional(Fault::ShortWrite);
    QTest::newRow("want list, close") << true << std::optional(Fault::Close);
    QTest::newRow("control: search") << false << std::optional<Fault>();
}

// Without a printer the list may be kept as PDF: a failed save says so and keeps an earlier
// file byte for byte with nothing beside it.
void TestSearchPrint::noPrinterPdfFailureKeepsEarlierFile() {
    QFETCH(bool, wantList);
    QFETCH(std::optional<Fault>, fault);
    PrintFixture f({coin("A", "uno", "Italia", "2002", "S\xEC"), coin("B", "due")});
    f.printing.installed.clear();
    f.printing.defaultName.clear();
    f.platform.answers << NoticeButton::Yes;
    const QString target = f.folder.file(QStringLiteral("lista.pdf"));
    const QByteArray earlier("%PDF-1.4 la lista di prima");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(earlier), earlier.size());
    file.close();
    f.platform.saveAnswers << target;
    const auto screen = openList(wantList, f);
    const QStringList before = filesIn(f.folder.path());
    {
        std::optional<InjectedFault> injected;
        if (fault) {
            injected.emplace(*fault, 1000);  // the PDF is longer: cut inside it
        }
        click(screen.get(), "btnStampa");
    }
    QCOMPARE(f.platform.notices.size(), fault ? 2 : 1);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Question);
    if (fault) {
        QCOMPARE(f.platform.notices[1].kind, NoticeKind::Error);
        QCOMPARE(f.platform.notices[1].text,
                 QStringLiteral("Impossibile salvare il documento nel file PDF."));
    }
    QCOMPARE(leftoverFiles(f.folder.path(), before), QStringList());
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    if (fault) {
        QCOMPARE(bytes, earlier);
    } else {
        QVERIFY(bytes.startsWith("%PDF-"));
        const QStringList words = wordsWithPlaces(target);
        QVERIFY(std::any_of(words.begin(), words.end(),
                            [](const QString& w) { return w.endsWith(QStringLiteral(" uno")); }));
    }
    QVERIFY(screen->isVisible());
}

QTEST_MAIN(TestSearchPrint)
#include "tst_search_print.moc"
