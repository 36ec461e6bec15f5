// The result line, the list order, the matching and the find checked on their own; then the
// search and want-list screens driven by name on catalogue files written by the test, with a
// fake editor that records what the screens put on it.

#include <QtTest>

#include <QScrollArea>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "FakePlatform.h"
#include "Mancolista_Euro_01.h"
#include "Riepilogo.h"
#include "Scheda.h"
#include "SearchFixture.h"
#include "TrovaEuro_01.h"

using namespace search_test;

namespace {

// The notice text the search screen is expected to raise, with only an Ok button, when the
// catalogue file at Percorso cannot be opened, as when the path names a folder.
const QString kAccess = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
    "possedere i privilegi di scrittura nella cartella di installazione del programma.");
// The notice expected when Trova is pressed on a list with no lines; both screens raise it, even
// when the file behind the list could not be read.
const QString kEmptyList =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

// Builds the padding expected between fixed-width columns of a result line, so the expected
// strings show the width arithmetic instead of long literal runs of spaces.
QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// Gives the row of the first selected line in lstRecords, or -1 when nothing is selected, matching
// the -1 the find function takes as its starting point.
int selectedRow(QWidget* screen) {
    const QModelIndexList rows =
        child<QListView>(screen, "lstRecords")->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// A negative row clicks at viewport point (20, 20), which lands on no item when the list is empty;
// otherwise it aims at the centre of that row's rectangle. The single click before the double
// click selects the row first, as a user's first press would.
void doubleClickRow(QWidget* screen, int row) {
    auto* list = child<QListView>(screen, "lstRecords");
    const QPoint at =
        row < 0 ? QPoint(20, 20) : list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

// Each slot ending in _data fills the table of rows that Qt Test feeds, one at a time, to the slot
// of the same name without the suffix.
class TestSearch : public QObject {
    Q_OBJECT

private slots:
    // These slots test the line builder, the sort, the find, the matching and the want-list flag
    // as plain functions, with some also run through the search screen.
    void smallScreenScrollsThePanelShown();
    void rigaRiepilogo_data();
    void rigaRiepilogo();
    void listOrder_data();
    void listOrder();
    void find_data();
    void find();
    void criterion_data();
    void criterion();
    void criteriaTogether();
    void searchReadsEachCriterionField_data();
    void searchReadsEachCriterionField();
    void wantListFlag_data();
    void wantListFlag();

    // These slots drive TfrmTrovaEuro_01 by control name over catalogue files written by the
    // fixture.
    void searchListsSortedLinesAndCount();
    void searchWithoutCriteriaListsAll();
    void searchCreatesMissingCatalogue();
    void searchAccessFailureStaysOnCriteria();
    void waitNoticeOnMousePress();
    void criteriaEnterRingAndFrames_data();
    void criteriaEnterRingAndFrames();
    void findOnScreen();
    void openingShowsEveryEqualLine_data();
    void openingShowsEveryEqualLine();
    void openingFailureClosesSilently();

    // These slots drive TfrmMancolista_Euro_01, which reads its list when shown rather than on a
    // button.
    void wantListBuiltOnShow();
    void wantListUnreadableIsSilent();
    void wantListOpensEveryEqualLine();
};

// The line is fixed-width: code cut or padded to 18, two blanks, description to 50, then Nazione
// to 18 and Catalogo to 22 after their labels, and the year in full.
void TestSearch::rigaRiepilogo_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("line");

    // "A1" plus 16 blanks fills the 18-wide code column; "2 euro" plus 44 blanks fills the 50-wide
    // description.
    QTest::newRow("short fields padded")
        << coin("A1", "2 euro", "Italia", "2002", "No", "Unificato")
        << QStringLiteral("Cod. A1") + blanks(16) + QStringLiteral("  2 euro") + blanks(44) +
               QStringLiteral("  Nazione: Italia") + blanks(12) +
               QStringLiteral("  Catalogo: Unificato") + blanks(13) +
               QStringLiteral("  Anno: 2002");
    const QByteArray longDescription = QByteArray("D").repeated(120);
    // A 25-letter code keeps its first 18 letters, "Regno delle Due Sicilie" keeps 18 characters,
    // the catalogue keeps 22, but the 20-character year is not cut.
    QTest::newRow("long fields cut, year whole")
        << coin("ABCDEFGHIJKLMNOPQRSTUVWXY", longDescription, "Regno delle Due Sicilie",
                "1801-1850 circa ecc.", "No", "Catalogo Unificato Italiano")
        << QStringLiteral("Cod. ABCDEFGHIJKLMNOPQR  ") + QString(50, QLatin1Char('D')) +
               QStringLiteral(
                   "  Nazione: Regno delle Due Si  Catalogo: Catalogo Unificato Ita"
                   "  Anno: 1801-1850 circa ecc.");
    // An empty code becomes 18 blanks plus the 2-blank separator, hence 20 blanks before "Scudo";
    // an empty year leaves the line ending on the label.
    QTest::newRow("empty code and year")
        << coin("", "Scudo", "Roma", "", "No", "")
        << QStringLiteral("Cod. ") + blanks(20) + QStringLiteral("Scudo") + blanks(45) +
               QStringLiteral("  Nazione: Roma") + blanks(14) + QStringLiteral("  Catalogo: ") +
               blanks(22) + QStringLiteral("  Anno: ");
    // Bytes are read as Windows-1252, so 0xE0, 0x80, 0x93 and 0x94 become à, €, and the curly
    // quotes; blanks and the tab around stored values are trimmed before padding.
    QTest::newRow("stored blanks trimmed, Windows-1252 decoded")
        << coin("  7\t", " Citt\xE0 del Vaticano 5 \x80 ", "\x80zona", " 2002 ", "No", "\x93X\x94")
        << QStringLiteral("Cod. 7") + blanks(17) + QStringLiteral("  Città del Vaticano 5 €") +
               blanks(28) + QStringLiteral("  Nazione: €zona") + blanks(13) +
               QStringLiteral("  Catalogo: \u201CX\u201D") + blanks(19) +
               QStringLiteral("  Anno: 2002");
}

// The label check holds for every row because each column has a fixed width: 5 for "Cod. ", 18 + 2
// + 50, then 11 + 18 for Nazione and 12 + 22 for Catalogo, giving 138.
void TestSearch::rigaRiepilogo() {
    QFETCH(QByteArray, record);
    QFETCH(QString, line);
    const QString built = RigaRiepilogo(asRecord(record));
    QCOMPARE(built, line);
    QCOMPARE(built.indexOf(QStringLiteral("  Anno: ")), 138);  // the year starts at 147
}

// Each row gives lines in input order and the order sortRighe must leave them in.
void TestSearch::listOrder_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("sorted");
    // The lines compare "Cod. a1 " with "Cod. A10": case is ignored, and at the eighth character
    // the padding blank of a1 sorts before the digit 0, so a1 comes first.
    QTest::newRow("codes a1 A10 b7: the pad blank before the digit")
        << QStringList{RigaRiepilogo(asRecord(coin("b7", "x"))),
                       RigaRiepilogo(asRecord(coin("A10", "x"))),
                       RigaRiepilogo(asRecord(coin("a1", "x")))}
        << QStringList{RigaRiepilogo(asRecord(coin("a1", "x"))),
                       RigaRiepilogo(asRecord(coin("A10", "x"))),
                       RigaRiepilogo(asRecord(coin("b7", "x")))};
    QTest::newRow("A-Z ignore case")
        << QStringList{"Zeta", "alfa", "BETA"} << QStringList{"alfa", "BETA", "Zeta"};
    // Only A-Z is folded: É (U+00C9) and é (U+00E9) stay distinct and both sort after z by their
    // code units.
    QTest::newRow("accented letters by code unit")
        << QStringList{"\u00E9", "z", "\u00C9", "e"} << QStringList{"e", "z", "\u00C9", "\u00E9"};
    QTest::newRow("prefix first") << QStringList{"abcd", "ABC", "ab"}
                                  << QStringList{"ab", "ABC", "abcd"};
    // The euro sign U+20AC sorts after the tilde, 0x7E, which sorts after the letter, all by code
    // unit.
    QTest::newRow("euro sign after letters")
        << QStringList{"\u20AC1", "~1", "a1"} << QStringList{"a1", "~1", "\u20AC1"};
}

void TestSearch::listOrder() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, sorted);
    sortRighe(lines);
    QCOMPARE(lines, sorted);
}

// Each row runs one find per key, carrying the selection and the last key forward, and checks the
// selected line after each.
void TestSearch::find_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("keys");     // one find per key, in order
    QTest::addColumn<QList<int>>("selected");  // the selected line after each find
    const QStringList five = {"Cod. 1 Milano", "Cod. 2 Roma antica", "Cod. 3 Napoli", "Cod. 4 ROMA",
                              "Cod. 5 Torino"};
    // "roma" matches "Roma antica" and "ROMA" ignoring case; repeating the key searches on from
    // the selection, so 1, then 3, then wrapping back to 1.
    QTest::newRow("same key moves on and wraps")
        << five << QStringList{"roma", "roma", "roma"} << QList<int>{1, 3, 1};
    QTest::newRow("upper-case key is the same key")
        << five << QStringList{"roma", "ROMA"} << QList<int>{1, 3};
    // "rom" is not the last key, so the search restarts at the top and lands on 1 even though 3
    // was selected.
    QTest::newRow("new key starts from the top")
        << five << QStringList{"roma", "roma", "rom"} << QList<int>{1, 3, 1};
    QTest::newRow("key found nowhere keeps the selection")
        << five << QStringList{"roma", "roma", "parigi"} << QList<int>{1, 3, 3};
    // With no selection and no match the first line is selected anyway.
    QTest::newRow("nothing selected: first line, even when not found")
        << five << QStringList{"parigi"} << QList<int>{0};
    // For a new key the first line is tested before moving on, so "cod" after "cod. 1" stays on 0;
    // the repeated key then moves to 1, and "COD" counts as the same key and moves to 2.
    QTest::newRow("first line tested at once for a new key")
        << five << QStringList{"cod. 1", "cod", "cod", "COD"} << QList<int>{0, 0, 1, 2};
    QTest::newRow("one matching line keeps it")
        << five << QStringList{"napoli", "napoli"} << QList<int>{2, 2};
    // Every line contains "Cod", so "o" steps through all five rows and wraps from 4 to 0.
    QTest::newRow("wraps from the last line to the first")
        << five << QStringList{"o", "o", "o", "o", "o", "o"} << QList<int>{0, 1, 2, 3, 4, 0};
    QTest::newRow("empty key matches nothing")
        << five << QStringList{"roma", ""} << QList<int>{1, 1};
    // The key "cittÀ" folds only its ASCII letters, so it matches "CITTÀ" at 1 and not "Città";
    // "CITTà" is a new key, starts from the top and matches 0.
    QTest::newRow("accented letters not folded")
        << QStringList{"Citt\u00E0", "CITT\u00C0"} << QStringList{"citt\u00C0", "CITT\u00E0"}
        << QList<int>{1, 0};
}

// lastKey is passed on to each call, so trovaInLista can tell a repeated key from a new one.
void TestSearch::find() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, selected);
    QString lastKey;
    int current = -1;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        current = trovaInLista(lines, current, keys[i], lastKey);
        QCOMPARE(current, selected[i]);
    }
    // On an empty list the result is -1 and the stored last key is left as it was.
    QString untouched = QStringLiteral("prima");
    QCOMPARE(trovaInLista({}, -1, u"x", untouched), -1);
    QCOMPARE(untouched, QStringLiteral("prima"));
}

// Each row gives the stored Descrizione bytes, the typed text, how many criteria add must keep,
// and whether the record must match.
void TestSearch::criterion_data() {
    QTest::addColumn<QByteArray>("stored");  // Descrizione as stored
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("given");
    QTest::addColumn<bool>("listed");
    QTest::newRow("EURO finds euro") << QByteArray("2 euro commemorativo") << "EURO" << 1 << true;
    QTest::newRow("CITTÀ does not find città")
        << QByteArray("citt\xE0") << QStringLiteral("CITTÀ") << 1 << false;
    QTest::newRow("città finds CITTà")
        << QByteArray("CITT\xE0") << QStringLiteral("città") << 1 << true;
    // A typed trailing blank stays part of the key: "euro " is found inside "euro 2002" but not at
    // the end of "2 euro", even when the stored value carried blanks that are trimmed.
    QTest::newRow("trailing blank kept: euro 2002")
        << QByteArray("euro 2002") << "euro " << 1 << true;
    QTest::newRow("trailing blank kept: 2 euro") << QByteArray("2 euro") << "euro " << 1 << false;
    QTest::newRow("stored blanks are not part of the value")
        << QByteArray("2 euro  ") << "euro " << 1 << false;
    QTest::newRow("leading blank kept") << QByteArray("euro") << " euro" << 1 << false;
    // Text of blanks only adds no criterion, and with no criteria every record matches.
    QTest::newRow("blanks only: ignored") << QByteArray("scudo") << "   " << 0 << true;
    QTest::newRow("inner run only") << QByteArray("2 euro") << "2euro" << 1 << false;
    QTest::newRow("euro sign") << QByteArray("5 \x80 fior di conio") << QStringLiteral("€ FIOR")
                               << 1 << true;
    // Omega has no Windows-1252 byte; the row checks that typing it does not match the stored
    // question mark.
    QTest::newRow("character no record holds")
        << QByteArray("dracma ?") << QStringLiteral("\u03A9") << 1 << false;
    QTest::newRow("question mark is itself") << QByteArray("dracma ?") << "?" << 1 << true;
}

// The same row is checked on SearchCriteria alone and then through the screen, where typing into
// txtDescrizione and pressing Cerca must list the record exactly when matches is true.
void TestSearch::criterion() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(int, given);
    QFETCH(bool, listed);
    SearchCriteria criteria;
    criteria.add(0, typed);
    QCOMPARE(criteria.count(), given);
    QCOMPARE(criteria.matches(asRecord(rawRecord({{kDescrizioneAt, stored}}))), listed);

    // The same through the screen: only the Descrizione criterion typed.
    Fixture f({coin("C1", stored)});
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    child<QLineEdit>(&screen, "txtDescrizione")->setText(typed);
    click(&screen, "btnCerca");
    QCOMPARE(shownLines(&screen).size(), listed ? 1 : 0);
}

// The search screen swaps its two panels; on a screen too small for it, the one shown scrolls.
void TestSearch::smallScreenScrollsThePanelShown() {
    Fixture f({coin("A", "uno", "Italia", "2002")});
    f.platform.available = QSize(1280, 560);
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The dialog takes the available height less 40, so 520 of the 560 offered.
    QCOMPARE(screen.height(), 560 - 40);
    auto* scroller = screen.findChild<QScrollArea*>();
    QVERIFY(scroller);
    QWidget* criteria = child(&screen, "panAvvio");
    QCOMPARE(scroller->widget(), criteria);
    child<QLineEdit>(&screen, "txtNazione")->setText(QStringLiteral("ita"));
    click(&screen, "btnCerca");
    // After Cerca the scroll area holds the results panel instead of the criteria panel, which is
    // hidden.
    QWidget* results = child(&screen, "panContainer");
    scroller = screen.findChild<QScrollArea*>();
    QVERIFY(scroller);
    QCOMPARE(scroller->widget(), results);
    QVERIFY(results->isVisible());
    QVERIFY(criteria->isHidden());
    // The results panel keeps a height of 529, more than the 520-high window, so it is the scroll
    // area that lets it be seen.
    QCOMPARE(results->size(), QSize(833, 529));
    QCOMPARE(shownLines(&screen).size(), 1);
}

// Criteria combine: Nazione "ita" matches Italia and ITALIA but not Spagna, and Anno "2002" is
// found inside "12002x" but not in "2003", leaving A and D.
void TestSearch::criteriaTogether() {
    Fixture f({coin("A", "uno", "Italia", "2002"), coin("B", "due", "Italia", "2003"),
               coin("C", "tre", "Spagna", "2002"), coin("D", "quattro", "ITALIA", "12002x")});
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    child<QLineEdit>(&screen, "txtNazione")->setText(QStringLiteral("ita"));
    child<QLineEdit>(&screen, "txtAnno")->setText(QStringLiteral("2002"));
    click(&screen, "btnCerca");
    const QStringList lines = shownLines(&screen);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("Cod. A ")));
    QVERIFY(lines[1].startsWith(QStringLiteral("Cod. D ")));

    // Each criterion reads its own field: the code is not the description.
    SearchCriteria criteria;
    // Field 1 is the Codice field, so "uno" must be sought in the code and not in the description.
    const int codice = 1;
    criteria.add(codice, QStringLiteral("uno"));
    QVERIFY(!criteria.matches(asRecord(coin("A", "uno"))));
    QVERIFY(criteria.matches(asRecord(coin("xUNOx", "due"))));
}

// One row per free-text field, named after that field's entry in kFields.
void TestSearch::searchReadsEachCriterionField_data() {
    QTest::addColumn<int>("field");
    for (int k = 0; k < kFreeTextFields; ++k) {
        QTest::newRow(kFields.at(static_cast<std::size_t>(k)).name) << k;
    }
}

// The scan compares only the fields the criteria name: through the file, a criterion on any
// field finds the record holding the key there and not the one holding it in the next field.
void TestSearch::searchReadsEachCriterionField() {
    QFETCH(int, field);
    // The key is also put in the following field of a second record, wrapping from the last field
    // to field 0, to show the scan reads only the named field.
    const int other = (field + 1) % kFreeTextFields;
    QList<QByteArray> records;
    for (const auto& [code, at] : {std::pair{"here", field}, std::pair{"next", other}}) {
        TSchedaMoneta record = asRecord(coin(code, "moneta"));
        setFieldText(record, at, QStringLiteral("una CHIAVE nel campo"));
        // The record struct is copied back to its raw bytes so the fixture can write it to the
        // catalogue file.
        records.append(QByteArray(reinterpret_cast<const char*>(&record), sizeof record));
    }
    Fixture f(records);
    SearchCriteria criteria;
    criteria.add(field, QStringLiteral("chiave"));
    QStringList lines;
    // collectMatches reads the file at Percorso itself and appends the line of each record the
    // criteria match.
    collectMatches(f.editor.current.Percorso, criteria, lines);
    QCOMPARE(lines, QStringList({RigaRiepilogo(asRecord(records.first()))}));
}

// Row names hold the UTF-8 form of each flag for the test log, while the data holds its
// Windows-1252 bytes; only the exact bytes S and 0xEC are in the want list.
void TestSearch::wantListFlag_data() {
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<bool>("listed");
    QTest::newRow("S\xC3\xAC") << QByteArray("S\xEC") << true;
    QTest::newRow("No") << QByteArray("No") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("si") << QByteArray("si") << false;
    QTest::newRow("S\xC3\x8C capital") << QByteArray("S\xCC") << false;
    QTest::newRow("s\xC3\xAC small") << QByteArray("s\xEC") << false;
    QTest::newRow("S alone") << QByteArray("S") << false;
}

void TestSearch::wantListFlag() {
    QFETCH(QByteArray, flag);
    QFETCH(bool, listed);
    QCOMPARE(inMancolista(asRecord(rawRecord({{kMancolistaAt, flag}}))), listed);
}

// The window of 862 x 560 is centred on 1920 x 1080: (1920 - 862) / 2 = 529 and (1080 - 560) / 2 =
// 260.
void TestSearch::searchListsSortedLinesAndCount() {
    Fixture f({coin("b7", "tre"), coin("A10", "due"), coin("a1", "uno")});
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Trova monete in catalogo"));
    QCOMPARE(screen.size(), QSize(862, 560));
    QCOMPARE(screen.geometry().topLeft(), QPoint(529, 260));  // centred on 1920 x 1080
    QVERIFY(child(&screen, "panAvvio")->isVisible());
    QVERIFY(!child(&screen, "panContainer")->isVisible());
    QCOMPARE(QApplication::focusWidget(), child(&screen, "txtDescrizione"));

    // Cerca swaps the criteria panel for the results, lists the lines sorted as sortRighe orders
    // them, selects none and moves the focus to the find box.
    click(&screen, "btnCerca");
    QVERIFY(!child(&screen, "panAvvio")->isVisible());
    QVERIFY(child(&screen, "panContainer")->isVisible());
    const QStringList lines = shownLines(&screen);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("Cod. a1 ")));
    QVERIFY(lines[1].startsWith(QStringLiteral("Cod. A10 ")));
    QVERIFY(lines[2].startsWith(QStringLiteral("Cod. b7 ")));
    QCOMPARE(screen.righe(), lines);
    QCOMPARE(child<QLabel>(&screen, "lblTrovate")->text(),
             QStringLiteral("Il presente riepilogo contiene 3 schede."));
    QCOMPARE(selectedRow(&screen), -1);
    QCOMPARE(QApplication::focusWidget(), child(&screen, "txtTrova"));
    QVERIFY(f.platform.notices.isEmpty());

    // Closing hides the screen and empties the lines it kept.
    click(&screen, "btnChiudi");
    QVERIFY(!screen.isVisible());
    QVERIFY(screen.righe().isEmpty());
}

void TestSearch::searchWithoutCriteriaListsAll() {
    Fixture f({coin("X", "uno", "Francia")});
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    // Blanks and a tab give no criterion, so the single record is listed, and the count label
    // still reads "1 schede".
    child<QLineEdit>(&screen, "txtNazione")->setText(QStringLiteral(" \t "));
    click(&screen, "btnCerca");
    QCOMPARE(shownLines(&screen).size(), 1);
    QCOMPARE(child<QLabel>(&screen, "lblTrovate")->text(),
             QStringLiteral("Il presente riepilogo contiene 1 schede."));
}

// A missing catalogue is created empty by Cerca rather than reported, and the results panel shows
// zero lines.
void TestSearch::searchCreatesMissingCatalogue() {
    Fixture f({}, false);
    QVERIFY(!QFile::exists(f.editor.current.Percorso));
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    click(&screen, "btnCerca");
    QVERIFY(QFile::exists(f.editor.current.Percorso));
    QCOMPARE(QFileInfo(f.editor.current.Percorso).size(), 0);
    QVERIFY(child(&screen, "panContainer")->isVisible());
    QVERIFY(shownLines(&screen).isEmpty());
    QCOMPARE(child<QLabel>(&screen, "lblTrovate")->text(),
             QStringLiteral("Il presente riepilogo contiene 0 schede."));

    // Trova on the empty list raises the plain empty-list notice with only Ok.
    click(&screen, "btnTrova");
    QCOMPARE(f.platform.notices.size(), 1);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Plain);
    QCOMPARE(f.platform.notices[0].text, kEmptyList);
    QCOMPARE(f.platform.notices[0].buttons, int(NoticeButton::Ok));

    // A double click on no line closes the screen without asking the editor to show anything.
    doubleClickRow(&screen, -1);
    QVERIFY(!screen.isVisible());
    QVERIFY(f.editor.shown.isEmpty());
}

// The open fails on a folder: the access notice is raised, the criteria panel stays and the typed
// code is kept.
void TestSearch::searchAccessFailureStaysOnCriteria() {
    Fixture f;
    f.editor.current.Percorso = f.folder.path();  // a folder is no catalogue
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    child<QLineEdit>(&screen, "txtCodice")->setText(QStringLiteral("A1 "));
    click(&screen, "btnCerca");
    QCOMPARE(f.platform.notices.size(), 1);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Plain);
    QCOMPARE(f.platform.notices[0].text, kAccess);
    QCOMPARE(f.platform.notices[0].buttons, int(NoticeButton::Ok));
    QVERIFY(child(&screen, "panAvvio")->isVisible());
    QVERIFY(!child(&screen, "panContainer")->isVisible());
    QCOMPARE(child<QLineEdit>(&screen, "txtCodice")->text(), QStringLiteral("A1 "));

    // Cerca again once the file can be read.
    f.editor.current.Percorso = f.folder.file(QStringLiteral("Monete.num"));
    QVERIFY(writeCatalogue(f.editor.current.Percorso, {coin("A1 B", "uno"), coin("A1", "due")}));
    // The typed "A1 " keeps its trailing blank, so it matches "A1 B" and not the trimmed "A1",
    // giving one line.
    click(&screen, "btnCerca");
    QCOMPARE(shownLines(&screen).size(), 1);
}

void TestSearch::waitNoticeOnMousePress() {
    Fixture f({coin("A", "uno")});
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    auto* notice = child<QLabel>(&screen, "lblAttendere");
    QCOMPARE(notice->text(), QStringLiteral("Ricerca schede in corso. Attendere..."));
    QVERIFY(notice->isHidden());
    // The wait notice shows on press, before the search, which runs only on release; it stays up
    // after the results appear and is hidden when the dialog is rejected.
    QTest::mousePress(child(&screen, "btnCerca"), Qt::LeftButton);
    QVERIFY(!notice->isHidden());
    QVERIFY(child(&screen, "panAvvio")->isVisible());  // the search starts on release
    QTest::mouseRelease(child(&screen, "btnCerca"), Qt::LeftButton);
    QVERIFY(child(&screen, "panContainer")->isVisible());
    QVERIFY(!notice->isHidden());
    screen.reject();
    QVERIFY(notice->isHidden());
}

// Each row gives an input, its focus frame, the input Enter moves to and its geometry; the inputs
// sit in two columns at x 144 and 488, rows 70 apart, and the last leads back to the first.
void TestSearch::criteriaEnterRingAndFrames_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QRect>("geometry");
    const auto row = [](const char* input, const char* frame, const char* next, int x, int y) {
        QTest::newRow(input) << QString::fromLatin1(input) << QString::fromLatin1(frame)
                             << QString::fromLatin1(next) << QRect(x, y, 320, 22);
    };
    row("txtDescrizione", "effCampo01", "txtCodice", 144, 141);
    row("txtCodice", "effCampo02", "txtNazione", 488, 141);
    row("txtNazione", "effCampo09", "txtAnno", 144, 211);
    row("txtAnno", "effCampo10", "txtTipologia", 488, 211);
    row("txtTipologia", "effCampo05", "txtMateriale", 144, 281);
    row("txtMateriale", "effCampo06", "txtPossessore", 488, 281);
    row("txtPossessore", "effCampo07", "txtRarita", 144, 351);
    row("txtRarita", "effCampo08", "txtCatalogo", 488, 351);
    row("txtCatalogo", "effCampo03", "txtNote", 144, 421);
    row("txtNote", "effCampo04", "txtDescrizione", 488, 421);
}

void TestSearch::criteriaEnterRingAndFrames() {
    QFETCH(QString, input);
    QFETCH(QString, frame);
    QFETCH(QString, next);
    QFETCH(QRect, geometry);
    Fixture f;
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    auto* edit = screen.findChild<QLineEdit*>(input);
    auto* mark = screen.findChild<QWidget*>(frame);
    QCOMPARE(edit->geometry(), geometry);
    // The frame surrounds its input by 4 pixels on each side.
    QCOMPARE(mark->geometry(), geometry.adjusted(-4, -4, 4, 4));
    edit->setFocus();
    // The frame shows while its input has focus; QTRY waits because the change may come through
    // later events.
    QTRY_VERIFY(mark->isVisible());
    edit->setText(QStringLiteral("x"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), screen.findChild<QWidget*>(next));
    QTRY_VERIFY(!mark->isVisible());
    QVERIFY(child(&screen, "panAvvio")->isVisible());  // Enter never searches
    QCOMPARE(edit->text(), QStringLiteral("x"));
}

// The records are written in code order, so the listed rows keep that order and the find steps 1,
// 3, 1 as in find_data.
void TestSearch::findOnScreen() {
    Fixture f({coin("1", "Milano"), coin("2", "Roma antica"), coin("3", "Napoli"),
               coin("4", "ROMA"), coin("5", "Torino")});
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    click(&screen, "btnCerca");
    auto* key = child<QLineEdit>(&screen, "txtTrova");
    QTest::keyClicks(key, QStringLiteral("roma"));
    // Enter in the find box only passes the focus to Trova; Enter on Trova runs the find.
    QTest::keyClick(key, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child(&screen, "btnTrova"));
    QCOMPARE(selectedRow(&screen), -1);  // Enter only moves the focus
    QTest::keyClick(child(&screen, "btnTrova"), Qt::Key_Return);
    QCOMPARE(selectedRow(&screen), 1);
    click(&screen, "btnTrova");
    QCOMPARE(selectedRow(&screen), 3);
    click(&screen, "btnTrova");
    QCOMPARE(selectedRow(&screen), 1);
    QVERIFY(f.platform.notices.isEmpty());
}

// With mode euro_01 the editor is shown the equal records at positions 1, 3 and 4; with no mode
// nothing is opened, yet the screen still closes accepted.
void TestSearch::openingShowsEveryEqualLine_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<qint64>>("shown");
    QTest::newRow("euro_01") << QStringLiteral("euro_01") << QList<qint64>{1, 3, 4};
    QTest::newRow("no mode word") << QString() << QList<qint64>{};
}

void TestSearch::openingShowsEveryEqualLine() {
    QFETCH(QString, mode);
    QFETCH(QList<qint64>, shown);
    // Positions 1, 3 and 4 give the same line (stored blanks and a longer description cut at
    // 50 characters do not change it); 2 differs in the year only.
    const QByteArray fifty = QByteArray("Moneta commemorativa").leftJustified(50, '.');
    // Record 3 has a padded code and a description running past 50 characters, record 4 padded
    // country and year; all give the same line as record 1.
    Fixture f({coin("IT", fifty, "Italia", "2002"), coin("IT", fifty, "Italia", "2003"),
               coin(" IT ", fifty + "coda", "Italia", "2002"),
               coin("IT", fifty, " Italia", "2002 ")});
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.setModalita(mode);
    screen.show();
    click(&screen, "btnCerca");
    QCOMPARE(shownLines(&screen).size(), 4);
    const int row = shownLines(&screen).indexOf(RigaRiepilogo(asRecord(coin("IT", fifty))));
    QVERIFY(row >= 0);
    doubleClickRow(&screen, row);
    QCOMPARE(f.editor.shown, shown);
    if (!shown.isEmpty()) {
        const QString cut = QString::fromLatin1(fifty);
        // The editor gets each record's stored description, so record 3 still carries "coda"
        // although its line was cut.
        QCOMPARE(f.editor.descriptions, (QStringList{cut, cut + QStringLiteral("coda"), cut}));
        // The editor's current position ends on the last record shown.
        QCOMPARE(f.editor.current.Posizione.value_or(0), qint64(4));
    }
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.result(), int(QDialog::Accepted));
}

void TestSearch::openingFailureClosesSilently() {
    Fixture f({coin("A", "uno"), coin("B", "due")});
    TfrmTrovaEuro_01 screen(f.platform, f.editor, nullptr);
    screen.setModalita(QStringLiteral("euro_01"));
    screen.show();
    click(&screen, "btnCerca");
    // Replacing the catalogue with a folder after the search makes the reopening fail, which must
    // close the screen with no editor call and no notice.
    QVERIFY(QFile::remove(f.editor.current.Percorso));
    QVERIFY(QDir().mkdir(f.editor.current.Percorso));
    doubleClickRow(&screen, 0);
    QVERIFY(!screen.isVisible());
    QVERIFY(f.editor.shown.isEmpty());
    QVERIFY(f.platform.notices.isEmpty());
}

// Only records flagged with S and 0xEC are listed, sorted so W0 comes before W1; the lines carry
// no flag, so lines built from unflagged copies compare equal.
void TestSearch::wantListBuiltOnShow() {
    Fixture f({coin("W1", "zeta", "Italia", "2002", "S\xEC"), coin("W2", "uno"),
               coin("W0", "alfa", "Italia", "2002", "S\xEC"),
               coin("W3", "due", "Italia", "2002", "No")});
    TfrmMancolista_Euro_01 screen(f.platform, f.editor, nullptr);
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Mancolista monete"));
    QVERIFY(screen.righe().isEmpty());  // nothing is read before the screen is shown
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QCOMPARE(shownLines(&screen), (QStringList{RigaRiepilogo(asRecord(coin("W0", "alfa"))),
                                               RigaRiepilogo(asRecord(coin("W1", "zeta")))}));
    QCOMPARE(QApplication::focusWidget(), child(&screen, "txtTrova"));
    // The want-list screen has no count label.
    QVERIFY(screen.findChild<QLabel*>(QStringLiteral("lblTrovate")) == nullptr);

    child<QLineEdit>(&screen, "txtTrova")->setText(QStringLiteral("ZETA"));
    click(&screen, "btnTrova");
    QCOMPARE(selectedRow(&screen), 1);
    click(&screen, "btnChiudi");
    QVERIFY(!screen.isVisible());
    QVERIFY(screen.righe().isEmpty());
    QVERIFY(f.platform.notices.isEmpty());
}

// Unlike the search screen, an unreadable want list shows empty with no notice; only Trova then
// raises the empty-list notice.
void TestSearch::wantListUnreadableIsSilent() {
    Fixture f;
    f.editor.current.Percorso = f.folder.path();
    TfrmMancolista_Euro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    QVERIFY(screen.isVisible());
    QVERIFY(shownLines(&screen).isEmpty());
    QVERIFY(f.platform.notices.isEmpty());
    click(&screen, "btnTrova");
    QCOMPARE(f.platform.noticeTexts(), QStringList{kEmptyList});
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Plain);

    // A missing file is created empty and lists nothing.
    Fixture missing({}, false);
    TfrmMancolista_Euro_01 second(missing.platform, missing.editor, nullptr);
    second.show();
    QVERIFY(QFile::exists(missing.editor.current.Percorso));
    QVERIFY(shownLines(&second).isEmpty());
    QVERIFY(missing.platform.notices.isEmpty());
}

void TestSearch::wantListOpensEveryEqualLine() {
    // Only 1 and 3 are flagged, but the opening compares lines alone, so 2 is shown as well.
    Fixture f({coin("M", "uguale", "Italia", "2002", "S\xEC"),
               coin("M", "uguale", "Italia", "2002", "No"),
               coin("M", "uguale", "Italia", "2002", "S\xEC"), coin("N", "altra")});
    TfrmMancolista_Euro_01 screen(f.platform, f.editor, nullptr);
    screen.show();
    // The two flagged records give two equal lines, and both stay in the list.
    QCOMPARE(shownLines(&screen).size(), 2);
    doubleClickRow(&screen, 1);
    // The double click finds every record whose line equals the chosen one, flagged or not, and
    // shows them in file order, leaving the current position at 3.
    QCOMPARE(f.editor.shown, (QList<qint64>{1, 2, 3}));
    QCOMPARE(f.editor.current.Posizione.value_or(0), qint64(3));
    QVERIFY(!screen.isVisible());
}

// QTEST_MAIN builds the application object and runs every private slot of TestSearch in
// declaration order.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
