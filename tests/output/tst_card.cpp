// The record card screens driven by their buttons, with a small fake editor and the scripted
// printing service; the printed card is written to PDF and read back with poppler's tools, so
// positions, cut values and the photo are checked on the page itself.

#include <optional>

#include <QtTest>

#include <QAction>
#include <QPushButton>

#include "AnteprimaEuro_01.h"
#include "CardTemplate.h"
#include "FakePlatform.h"
#include "FakeRecordEditor.h"
#include "FakePrinting.h"
#include "FileFaults.h"
#include "RecordEditor.h"
#include "Report.h"
#include "ReportPreview.h"
#include "Scheda.h"
#include "StampaEuro_01.h"
#include "Widgets.h"

namespace {

// Builds a single-colour image to use as a photo, so that sampled pixels on the rendered page can
// be recognised by colour.
QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Everything one print of the card needs: a program folder, the platform with its printing
// service writing to a PDF file, and the editor.
struct Fixture {
    TestFolder folder;
    // Declared after folder, so folder is already built when this initialiser reads its path;
    // members are initialised in declaration order.
    FakePlatform platform{folder.path()};
    FakePrinting printing;
    FakeRecordEditor editor;
    // Each fixture prints into its own folder, so no two tests share a PDF.
    QString pdf = folder.file(QStringLiteral("scheda.pdf"));

    Fixture() {
        // Connects the fake printing service to the platform; tests that clear this pointer follow
        // the path where no printer exists.
        platform.fakePrinting = &printing;
        printing.pdfPath = pdf;
        // The current record belongs to catalogue Roma, which is the word the catalogue-name box
        // must print.
        editor.current = {QStringLiteral("/programma/Roma.num"), QStringLiteral("Roma"), {}};
        // A 300 x 200 red picture is the record's photo unless a test replaces it.
        editor.picture = solid({300, 200}, Qt::red);
    }
    // Queues one accepted answer for the next print dialog. Without it the dialog counts as
    // cancelled, which cancelledDialogPrintsNothingAndCloses relies on.
    void acceptPrintDialog() {
        printing.dialogAnswers << PrintSettings{QStringLiteral("Ufficio"), {}, 1, true, {}};
    }
    // Opens the print screen, presses its print button, and returns whether it closed.
    bool printCard() {
        TfrmStampaEuro_01 screen(platform, editor, nullptr);
        screen.show();
        if (!QTest::qWaitForWindowExposed(&screen)) {
            return false;
        }
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("btnStampa")),
                          Qt::LeftButton);
        // True only when the click both hid the screen and set Accepted. A screen still open, or
        // one closed by Annulla, gives false.
        return !screen.isVisible() && screen.result() == QDialog::Accepted;
    }
};

// The card of a record with a value in every input, printed once and read back.
const QList<PdfWord>& sampleCardWords() {
    // Built once and shared by every row of textsWhereTemplatePutsThem and by
    // textsTrimmedAndLiteral, so the card is printed and parsed a single time.
    static const QList<PdfWord> words = []() {
        Fixture f;
        // Leading blanks and a trailing tab let textsTrimmedAndLiteral check that the name is
        // trimmed.
        f.editor.current.Nome = QStringLiteral("  Roma \t");
        // Each free-text input gets v plus its field name, padded with two blanks on each side;
        // the Codice field, for example, gets vCodice. This gives every box a unique word to
        // locate.
        for (int k = 0; k < kFreeTextFields; ++k) {
            f.editor.inputs[std::size_t(k)] = QStringLiteral("  v") +
                                              QLatin1String(kFields[std::size_t(k)].name) +
                                              QStringLiteral("  ");
        }
        // These four overwrite the generic values with words that the row data looks for.
        f.editor.set("Descrizione", QStringLiteral("Sesterzio"));
        f.editor.set("Quotazione", QStringLiteral("12,50"));
        f.editor.set("Zecca", QStringLiteral("Győr"));  // not storable in a record
        // The notes must print this text literally, brackets included.
        f.editor.set("Note", QStringLiteral("[DATE]"));
        f.acceptPrintDialog();
        // The print's result is not checked here. A failed print leaves the word list empty, and
        // the row test then fails with its message about the missing tool.
        f.printCard();
        return pdfWords(f.pdf);
    }();
    return words;
}

// Returns the first word whose text matches exactly. A word that the text extraction joins to
// punctuation is not found.
std::optional<PdfWord> wordOf(const QList<PdfWord>& words, const QString& text) {
    for (const PdfWord& word : words) {
        if (word.text == text) {
            return word;
        }
    }
    return std::nullopt;
}

// Runs action on the preview window once it is open; the card screen below it is modal too, so
// the next modal window is not necessarily the preview.
void onPreview(std::function<void(ReportPreview*)> action) {
    // A repeating 10 ms timer owned by the application rather than by a window. It keeps firing
    // inside the card screen's modal loop.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action]() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<ReportPreview*>(window);
            if (preview && preview->isVisible()) {
                // The timer is stopped and scheduled for deletion before the action runs, so a
                // nested event loop inside the action cannot call the action a second time.
                poll->stop();
                poll->deleteLater();
                action(preview);
                // Closes the preview if the action left it open, so the flow that showed it can
                // continue.
                if (preview->isVisible()) {
                    preview->close();
                }
                return;
            }
        }
    });
    poll->start();
}

// A colour counts as blue when its blue channel exceeds red by more than 60; (20, 40, 200) is
// blue, while white is not.
bool isBlue(QColor colour) {
    return colour.blue() > colour.red() + 60;
}

}  // namespace

// The first three slots check the template and both screens at rest. The next seven read printed
// cards back from PDF, and the last six drive the button flows: cancel, no printer, PDF save
// faults, Annulla and the preview.
class TestCard : public QObject {
    Q_OBJECT

private slots:
    void templateHasItsObjects();
    void screensLook_data();
    void screensLook();

    void textsWhereTemplatePutsThem_data();
    void textsWhereTemplatePutsThem();
    void textsTrimmedAndLiteral();
    void emptyInputsLeaveEmptyBoxes();
    void longValueCutAtItsBox();
    void photoScaledAndCentred_data();
    void photoScaledAndCentred();
    void photoTakenWhenScreenShown();
    void missingPhotoPrintsFallback();

    void cancelledDialogPrintsNothingAndCloses();
    void noPrinterNoticeThenCloses();
    void noPrinterPdfFailureKeepsEarlierFile_data();
    void noPrinterPdfFailureKeepsEarlierFile();
    void annullaPreparesNothing();
    void previewShowsCardAndPrintsSameCard();
};

// The template has two pages: a data page with no objects, then the report page, whose 80 objects
// have names that are all distinct even when case is ignored.
void TestCard::templateHasItsObjects() {
    const auto card = makeCardTemplate();
    QCOMPARE(card->name(), QStringLiteral("Scheda Moneta"));
    QCOMPARE(card->pages().size(), std::size_t(2));
    QVERIFY(card->pages()[0]->isDataPage());
    QVERIFY(card->pages()[0]->objects().empty());
    const ReportPage* page = card->reportPage();
    QVERIFY(page->bands().empty());
    QCOMPARE(page->objects().size(), std::size_t(80));
    QStringList names;
    for (const auto& object : page->objects()) {
        // Names are upper-cased so that two names differing only in case count as duplicates and
        // bring the count below 80.
        names << object->name().toUpper();
    }
    names.removeDuplicates();
    QCOMPARE(names.size(), 80);
    QVERIFY(card->find<ReportPicture>(u"imgLogo"));
    QVERIFY(card->find<ReportMemo>(u"txtNomeCatalogo"));
    QVERIFY(card->find<ReportMemo>(u"txtCalce"));
    for (int k = 0; k < kFreeTextFields; ++k) {
        const QString name = QStringLiteral("txt") + QLatin1String(kFields[std::size_t(k)].name);
        QVERIFY2(card->find<ReportMemo>(name), qPrintable(name));
    }
    // The preview offers only print, zoom, full screen and close.
    QCOMPARE(card->previewOptions.commands, int(PreviewCommand::Print) | int(PreviewCommand::Zoom) |
                                                int(PreviewCommand::FullScreen) |
                                                int(PreviewCommand::Close));
}

void TestCard::screensLook_data() {
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("pictures");  // name and geometry of each illustration

    // Each picture string is an object name followed by x, y, width and height relative to the
    // screen; screensLook splits it on blanks.
    QTest::newRow("preview") << true << "frmAnteprimaEuro_01"
                             << " Anteprima di stampa"
                             << "Mostra anteprima"
                             << QStringList{"imgTitolo 28 28 225 83", "imgLettore 280 31 51 81",
                                            "imgBarra 26 122 311 6", "imgStampante 30 142 66 69",
                                            "imgIstruzioni 112 142 209 67"};
    QTest::newRow("print") << false << "frmStampaEuro_01"
                           << " Stampa scheda"
                           << "Stampa" << QStringList{"imgIllustrazione 22 26 317 198"};
}

void TestCard::screensLook() {
    QFETCH(bool, preview);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QStringList, pictures);

    Fixture f;
    std::unique_ptr<QDialog> screen;
    if (preview) {
        screen = std::make_unique<TfrmAnteprimaEuro_01>(f.platform, f.editor, nullptr);
    } else {
        screen = std::make_unique<TfrmStampaEuro_01>(f.platform, f.editor, nullptr);
    }
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QCOMPARE(screen->objectName(), name);
    QCOMPARE(screen->windowTitle(), title);
    // Both screens share this size, the button places and the background shape; only their
    // captions and illustrations differ.
    QCOMPARE(screen->size(), QSize(364, 287));
    // There is no close button in the title bar, so the screen can only be left through its own
    // buttons.
    QVERIFY(!(screen->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(screen->isModal());

    // Maps the widget's origin into screen coordinates, so nested widgets are measured like direct
    // children. A missing widget gives an empty rectangle, which fails the comparison.
    const auto geometryOf = [&screen](const QString& object) {
        const auto* widget = screen->findChild<QWidget*>(object);
        return widget ? QRect(widget->mapTo(screen.get(), QPoint(0, 0)), widget->size()) : QRect();
    };
    auto* btnStampa = screen->findChild<QPushButton*>(QStringLiteral("btnStampa"));
    auto* btnAnnulla = screen->findChild<QPushButton*>(QStringLiteral("btnAnnulla"));
    QCOMPARE(btnStampa->text(), caption);
    QCOMPARE(btnAnnulla->text(), QStringLiteral("Annulla"));
    QCOMPARE(geometryOf(QStringLiteral("btnAnnulla")), QRect(18, 243, 145, 28));
    QCOMPARE(geometryOf(QStringLiteral("btnStampa")), QRect(200, 243, 145, 28));
    QCOMPARE(geometryOf(QStringLiteral("shpSfondo")), QRect(18, 18, 326, 215));
    for (QPushButton* button : {btnStampa, btnAnnulla}) {
        QCOMPARE(button->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }
    for (const QString& picture : pictures) {
        const QStringList p = picture.split(QLatin1Char(' '));
        QCOMPARE(geometryOf(p[0]), QRect(p[1].toInt(), p[2].toInt(), p[3].toInt(), p[4].toInt()));
    }
    // The hidden pictures: the photo to print and the fallback.
    auto* imgLogo = screen->findChild<PictureView*>(QStringLiteral("imgLogo"));
    auto* imgTemp = screen->findChild<PictureView*>(QStringLiteral("imgTemp"));
    QVERIFY(!imgLogo->isVisible() && !imgTemp->isVisible());
    // The fallback image stays 297 x 184; missingPhotoPrintsFallback uses the same ratio to place
    // it on paper.
    QCOMPARE(imgTemp->image().size(), QSize(297, 184));
    // The hidden photo already holds the editor's picture as soon as the screen is shown.
    QCOMPARE(imgLogo->image(), f.editor.picture);
}

// Rows cover captions and values in both columns. The left column sits at x 1 or 2 and the right
// at 97 or 98; caption rows start at 103 and are 14 mm apart, with each value box 6 mm below its
// caption.
void TestCard::textsWhereTemplatePutsThem_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QRectF>("memo");  // in the template: from the printable area's corner
    QTest::addColumn<bool>("centred");

    QTest::newRow("catalogue name") << "Roma" << QRectF(1.0, 0.6, 188.0, 4.0) << false;
    QTest::newRow("description") << "Sesterzio" << QRectF(3.0, 5.9, 184.0, 4.8) << true;
    QTest::newRow("valuation caption") << "Quotazione:" << QRectF(61.0, 93.8, 28.8, 5.0) << false;
    QTest::newRow("valuation") << "12,50" << QRectF(99.0, 93.8, 40.8, 5.0) << false;
    QTest::newRow("row 1 left caption") << "CODICE" << QRectF(1.0, 103, 74.0, 4.0) << false;
    QTest::newRow("row 1 left value") << "vCodice" << QRectF(2.0, 109, 89.6, 4.0) << false;
    QTest::newRow("row 1 right caption") << "NAZIONE:" << QRectF(97.0, 103, 86.0, 4.0) << false;
    QTest::newRow("row 1 right value") << "vNazione" << QRectF(98.0, 109, 89.6, 4.0) << false;
    // The value with ő, which a record cannot store, must still print as typed.
    QTest::newRow("row 2 right value, as typed") << "Győr" << QRectF(98.0, 123, 89.6, 4.0) << false;
    QTest::newRow("row 4 right value") << "vMateriale" << QRectF(98.0, 151, 89.6, 4.0) << false;
    QTest::newRow("row 6 left value") << "vCatalogo" << QRectF(2.0, 179, 89.6, 4.0) << false;
    QTest::newRow("row 8 left caption") << "DRITTO:" << QRectF(1.0, 201, 75.0, 4.0) << false;
    QTest::newRow("row 8 right value") << "vVerso" << QRectF(98.0, 207, 89.6, 4.0) << false;
    QTest::newRow("row 9 left value") << "vCondizioni" << QRectF(2.0, 221, 89.6, 4.0) << false;
    QTest::newRow("row 10 right value") << "vSpessore" << QRectF(98.0, 235, 89.6, 4.0) << false;
    QTest::newRow("row 11 left caption") << "POSSESSORE:" << QRectF(1.0, 243, 74.0, 4.0) << false;
    QTest::newRow("row 11 right caption") << "RARITA':" << QRectF(97.0, 243, 86.0, 4.0) << false;
    QTest::newRow("row 11 right value") << "vRarita" << QRectF(98.0, 249, 89.6, 4.0) << false;
    QTest::newRow("notes heading") << "NOTE:" << QRectF(2.0, 258.0, 185.8, 4.2) << true;
    QTest::newRow("notes") << "[DATE]" << QRectF(2.0, 264.0, 185.9, 4.0) << false;
}

void TestCard::textsWhereTemplatePutsThem() {
    QFETCH(QString, word);
    QFETCH(QRectF, memo);
    QFETCH(bool, centred);

    const QList<PdfWord>& words = sampleCardWords();
    // An empty list means the text extraction returned nothing, so the message names the tool that
    // is needed.
    QVERIFY2(!words.isEmpty(), "pdftotext (poppler-utils) is needed");
    const std::optional<PdfWord> found = wordOf(words, word);
    QVERIFY2(found, qPrintable(word));
    QCOMPARE(found->page, 1);
    const QRectF onPaper = memo.translated(10, 10);  // margins of 10 mm
    const QRectF box = found->box;
    // Centred memos are checked by the word's horizontal centre, within 0.5 mm; the others by the
    // left edge, which sits 2 units inside the box.
    if (centred) {
        QVERIFY2(qAbs(box.center().x() - onPaper.center().x()) <= 0.5,
                 qPrintable(QString::number(box.center().x())));
    } else {
        // Inner margins: 2 units left, 1 unit top.
        QVERIFY2(qAbs(box.left() - (onPaper.left() + 2 / kUnitsPerMm)) <= 0.5,
                 qPrintable(QString::number(box.left())));
    }
    // The description is also centred vertically; every other word must start 1 unit below its
    // box's top.
    if (word == QStringLiteral("Sesterzio")) {  // centred vertically as well
        QVERIFY(qAbs(box.center().y() - onPaper.center().y()) <= 0.5);
    } else {
        QVERIFY2(qAbs(box.top() - (onPaper.top() + 1 / kUnitsPerMm)) <= 0.5,
                 qPrintable(QString::number(box.top())));
    }
    // Whatever the alignment, the text may not reach more than 0.2 mm below its box.
    QVERIFY(box.bottom() <= onPaper.bottom() + 0.2);
}

void TestCard::textsTrimmedAndLiteral() {
    const QList<PdfWord>& words = sampleCardWords();
    QStringList stamp;
    double left = 1e9;
    double right = 0;
    for (const PdfWord& word : words) {
        // Keeps the words on the footer line, whose top is the 10 mm margin plus 271 mm plus the 1
        // unit inner margin.
        if (qAbs(word.box.top() - (10 + 271 + 1 / kUnitsPerMm)) < 0.5) {
            stamp << word.text;
            left = std::min(left, word.box.left());
            right = std::max(right, word.box.right());
        }
    }
    QCOMPARE(stamp.join(QLatin1Char(' ')),
             QStringLiteral("Stampa eseguita in data 14/03/2026 alle ore 09:26:53"));
    // The footer is centred in a 185.8 mm box starting 2 mm in, so its centre lies at 10 + 2 +
    // 92.9 = 104.9 mm.
    QVERIFY(qAbs((left + right) / 2 - (10 + 2 + 185.8 / 2)) <= 0.5);
    // Trimmed: the catalogue name's blanks and tab are gone, so is every value's.
    const std::optional<PdfWord> name = wordOf(words, QStringLiteral("Roma"));
    QVERIFY(name);
    // Once the blanks are trimmed, Roma starts at 10 + 1 mm plus 2 units; any leading blanks would
    // push it further right.
    QVERIFY(qAbs(name->box.left() - (11 + 2 / kUnitsPerMm)) <= 0.5);
    // The design texts never reach the page.
    for (const char* design : {"NOME", "CATALOGO", "Descrizione", "0,00", "Data"}) {
        QVERIFY2(!wordOf(words, QLatin1String(design)), design);
    }
    QVERIFY(wordOf(words, QStringLiteral("[DATE]")));
}

// A value made only of blanks prints nothing, while its caption still appears.
void TestCard::emptyInputsLeaveEmptyBoxes() {
    Fixture f;
    f.editor.set("Codice", QStringLiteral("   "));
    f.editor.set("Descrizione", QStringLiteral("Asse"));
    f.acceptPrintDialog();
    QVERIFY(f.printCard());
    const QList<PdfWord> words = pdfWords(f.pdf);
    QVERIFY(wordOf(words, QStringLiteral("Asse")));
    QVERIFY(wordOf(words, QStringLiteral("CODICE")));
    // Nothing else inside the code's box (row 1, left), nor in any other value box.
    for (const PdfWord& word : words) {
        const double top = word.box.top() - 10;
        for (int row = 0; row < 11; ++row) {
            // For each of the 11 rows, the band from 5 to 11 mm below the caption top must hold no
            // word; for row 0 that means no top between 108 and 114. Only Codice was set, and it
            // is blank.
            QVERIFY2(top < 103 + 14 * row + 5 || top > 103 + 14 * row + 11, qPrintable(word.text));
        }
    }
    // One job, page index 0, under the template's document name.
    QCOMPARE(f.printing.jobs.size(), 1);
    QCOMPARE(f.printing.jobs[0].pages, QList<int>{0});
    QCOMPARE(f.printing.jobs[0].document, QStringLiteral("Scheda Moneta"));
}

void TestCard::longValueCutAtItsBox() {
    Fixture f;
    QString longText = QStringLiteral("Testa");
    // Grows by " laureata" until the text is at least 110 characters long, then adds FINE, which
    // must not fit on the line.
    while (longText.size() < 110) {
        longText += QStringLiteral(" laureata");
    }
    longText += QStringLiteral(" FINE");
    f.editor.set("Dritto", longText);
    f.acceptPrintDialog();
    QVERIFY(f.printCard());
    const QList<PdfWord> words = pdfWords(f.pdf);
    const double right = 10 + 2.0 + 89.6;  // the value's edge, inside its box
    int shown = 0;
    for (const PdfWord& word : words) {
        const double top = word.box.top() - 10;
        // Between the value's box and the next row's caption.
        if (word.box.left() < 10 + 93 && top > 201 + 5 && top < 201 + 14) {
            QVERIFY2(top < 201 + 11, qPrintable(word.text));  // nothing on a second line
            QVERIFY(word.box.right() <= right + 2);
            ++shown;
        }
    }
    // At least five words fit before the cut, so the value is shortened rather than dropped.
    QVERIFY(shown >= 5);
    QVERIFY(!wordOf(words, QStringLiteral("FINE")));
    QVERIFY(wordOf(words, QStringLiteral("ROVESCIO:")));  // the right cell is untouched
}

void TestCard::photoScaledAndCentred_data() {
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QRectF>("expected");  // on the paper; the box is at (11, 24), 188 x 76

    QTest::newRow("wider than the box") << QSize(800, 100) << QRectF(11, 50.25, 188, 23.5);
    QTest::newRow("taller than the box") << QSize(100, 800) << QRectF(100.25, 24, 9.5, 76);
    QTest::newRow("small, enlarged") << QSize(30, 20) << QRectF(48, 24, 114, 76);
}

void TestCard::photoScaledAndCentred() {
    QFETCH(QSize, photo);
    QFETCH(QRectF, expected);

    Fixture f;
    f.editor.picture = solid(photo, Qt::red);
    f.acceptPrintDialog();
    QVERIFY(f.printCard());
    // Renders 8 pixels per millimetre, so a point in millimetres times 8 gives its pixel.
    constexpr int d = 8;
    const QImage page = pdfPageImage(f.pdf, 1, d);
    QVERIFY2(!page.isNull(), "pdftoppm (poppler-utils) is needed");
    const auto at = [&page](QPointF mm) { return page.pixelColor((mm * d).toPoint()); };
    const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    QVERIFY(isRed(at(expected.center())));
    // Corners are sampled 0.4 mm inside, clear of blended edge pixels.
    QVERIFY(isRed(at(expected.topLeft() + QPointF(0.4, 0.4))));
    QVERIFY(isRed(at(expected.bottomRight() - QPointF(0.4, 0.4))));
    const QRectF box(11, 24, 188, 76);
    for (const QPointF& outside : {QPointF(expected.left() - 0.6, expected.center().y()),
                                   QPointF(expected.right() + 0.6, expected.center().y()),
                                   QPointF(expected.center().x(), expected.top() - 0.6),
                                   QPointF(expected.center().x(), expected.bottom() + 0.6)}) {
        // A point 0.6 mm outside a side must be white, but only where it still lies inside the
        // photo box. For the wide photo, the left and right points fall outside the box and are
        // skipped.
        if (box.contains(outside)) {
            QCOMPARE(at(outside), QColor(Qt::white));
        }
    }
}

// The photo is taken when the screen is shown. Turning the editor's picture green afterwards still
// prints red at the box centre, (11 + 94, 24 + 38) = (105, 62) mm.
void TestCard::photoTakenWhenScreenShown() {
    Fixture f;
    f.editor.picture = solid({300, 200}, Qt::red);
    f.acceptPrintDialog();
    TfrmStampaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    f.editor.picture = solid({300, 200}, Qt::green);
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("btnStampa")), Qt::LeftButton);
    const QImage page = pdfPageImage(f.pdf, 1, 4);
    QVERIFY(!page.isNull());
    const QColor centre = page.pixelColor(QPointF(105 * 4, 62 * 4).toPoint());
    QVERIFY(centre.red() > 200 && centre.green() < 60);
    // Printing must write nothing back to the editor.
    QCOMPARE(f.editor.writes, 0);
}

// With no picture, the hidden photo takes the fallback image and printing raises no notice.
void TestCard::missingPhotoPrintsFallback() {
    Fixture f;
    f.editor.picture = QImage();
    f.acceptPrintDialog();
    TfrmStampaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QImage fallback = screen.findChild<PictureView*>(QStringLiteral("imgTemp"))->image();
    QCOMPARE(screen.findChild<PictureView*>(QStringLiteral("imgLogo"))->image(), fallback);
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("btnStampa")), Qt::LeftButton);
    QVERIFY(f.platform.notices.isEmpty());

    // The euro sign fills the box's height, centred: blue inside, white beside it.
    const QImage page = pdfPageImage(f.pdf, 1, 4);
    QVERIFY(!page.isNull());
    // The 297 x 184 fallback, scaled to the 76 mm height, is 76 × 297 / 184 ≈ 122.7 mm wide and is
    // centred on x 105.
    const double width = 76.0 * 297 / 184;
    const QRectF drawn(105 - width / 2, 24, width, 76);
    int blue = 0;
    // Samples every second pixel at 4 pixels per millimetre; more than 200 of these samples must
    // be blue.
    for (int y = int(drawn.top() * 4); y < int(drawn.bottom() * 4); y += 2) {
        for (int x = int(drawn.left() * 4); x < int(drawn.right() * 4); x += 2) {
            blue += isBlue(page.pixelColor(x, y)) ? 1 : 0;
        }
    }
    QVERIFY(blue > 200);
    // 2 mm left of the drawn image, at the box's middle height, the page must be white.
    QCOMPARE(page.pixelColor(int((drawn.left() - 2) * 4), 62 * 4), QColor(Qt::white));
}

void TestCard::cancelledDialogPrintsNothingAndCloses() {
    Fixture f;  // no answer: the dialog is cancelled
    QVERIFY(f.printCard());
    // The dialog opened once for a one-page document with Ufficio as its printer. Nothing was
    // printed or written, yet the screen still closed as accepted.
    QCOMPARE(f.printing.dialogs.size(), 1);
    QCOMPARE(f.printing.dialogs[0].printer, QStringLiteral("Ufficio"));
    QCOMPARE(f.printing.dialogs[0].pageCount, 1);
    QVERIFY(f.printing.jobs.isEmpty());
    QVERIFY(!QFile::exists(f.pdf));
    QVERIFY(f.platform.notices.isEmpty());
}

// Without a printing service the user is asked a question. Answering No skips both the PDF save
// dialog and the print dialog, and the screen still closes.
void TestCard::noPrinterNoticeThenCloses() {
    Fixture f;
    f.platform.fakePrinting = nullptr;
    f.platform.answers << NoticeButton::No;
    QVERIFY(f.printCard());
    QCOMPARE(f.platform.notices.size(), 1);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Question);
    QVERIFY(f.platform.saveDialogs.isEmpty());
    QVERIFY(f.printing.dialogs.isEmpty());
}

void TestCard::noPrinterPdfFailureKeepsEarlierFile_data() {
    QTest::addColumn<std::optional<Fault>>("fault");  // none: the control row
    QTest::newRow("no space") << std::optional(Fault::NoSpace);
    QTest::newRow("rename") << std::optional(Fault::Rename);
    QTest::newRow("control: nothing fails") << std::optional<Fault>();
}

// Without a printer the card may be kept as PDF: a failed save says so, keeps an earlier file
// byte for byte with nothing beside it, and the screen closes as usual.
void TestCard::noPrinterPdfFailureKeepsEarlierFile() {
    QFETCH(std::optional<Fault>, fault);
    Fixture f;
    f.platform.fakePrinting = nullptr;
    f.platform.answers << NoticeButton::Yes;
    // An earlier PDF at the chosen target and the list of files taken before printing let the test
    // see that a failed save neither changes that file nor leaves temporary files.
    const QString target = f.folder.file(QStringLiteral("Scheda Moneta.pdf"));
    const QByteArray earlier("%PDF-1.4 la scheda di prima");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(earlier), earlier.size());
    file.close();
    const QStringList before = filesIn(f.folder.path());
    // The save dialog answers with the path of the existing file.
    f.platform.saveAnswers << target;
    {
        // The fault is active only while printCard runs; the block ends it before the checks read
        // any files.
        std::optional<InjectedFault> injected;
        if (fault) {
            injected.emplace(*fault);
        }
        QVERIFY(f.printCard());
    }
    // The question is always asked, and a fault adds one error notice.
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
        // Without a fault, the earlier file is replaced by a one-page PDF.
        QVERIFY(bytes.startsWith("%PDF-"));
        QCOMPARE(pdfPages(target).size(), 1);
    }
}

// Annulla rejects the screen without preparing a page, opening a print dialog or raising a notice.
void TestCard::annullaPreparesNothing() {
    Fixture f;
    TfrmStampaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("btnAnnulla")), Qt::LeftButton);
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.result(), int(QDialog::Rejected));
    QVERIFY(screen.repDocumento().preparedPages().empty());
    QVERIFY(f.printing.dialogs.isEmpty());
    QVERIFY(f.platform.notices.isEmpty());
}

// The print button of the preview screen opens the report preview. While the preview is visible,
// the callback checks it and prints from it.
void TestCard::previewShowsCardAndPrintsSameCard() {
    Fixture f;
    f.editor.set("Descrizione", QStringLiteral("Denario"));
    TfrmAnteprimaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    bool seen = false;
    onPreview([&](ReportPreview* preview) {
        seen = true;
        // The preview opens maximised, showing one page at zoom 1.0 with no next-page or export
        // actions.
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(preview->pageCount(), 1);
        QCOMPARE(preview->zoom(), 1.0);
        QVERIFY(!preview->findChild<QAction*>(QStringLiteral("actPaginaSuccessiva")));
        QVERIFY(!preview->findChild<QAction*>(QStringLiteral("actEsporta")));
        f.acceptPrintDialog();
        // Printing from the preview makes exactly one job and writes the PDF that is read below.
        preview->findChild<QAction*>(QStringLiteral("actStampa"))->trigger();
        QCOMPARE(f.printing.jobs.size(), 1);
        // Closing through the preview's own action ends it; after the click returns, the card
        // screen must be hidden.
        preview->findChild<QAction*>(QStringLiteral("actChiudi"))->trigger();
    });
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("btnStampa")), Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY(!screen.isVisible());
    QCOMPARE(f.printing.dialogs.size(), 1);
    const QList<PdfWord> words = pdfWords(f.pdf);
    QVERIFY(wordOf(words, QStringLiteral("Denario")));
    // The time of the footer stamp comes through as a separate word on the printed card.
    QVERIFY(wordOf(words, QStringLiteral("09:26:53")));
}

QTEST_MAIN(TestCard)
#include "tst_card.moc"
