// The record editor driven as a person would: controls found by name, notices and dialogs
// answered by the scripted platform, results checked in the catalogue file itself.

#include <optional>

#include <QtTest>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>

#include "AllegaCartella.h"
#include "Archivio.h"
#include "Archivio_Euro_01.h"
#include "FakePlatform.h"
#include "FileFaults.h"
#include "Foto.h"
#include "Guida.h"
#include "Navigation.h"
#include "TrovaEuro_01.h"
#include "WebCam.h"
#include "Widgets.h"
#include "Zoom.h"

namespace {

const QString kEmptyNotice = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kAccess = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
    "possedere i privilegi di scrittura nella cartella di installazione del programma.");
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Builds a record with the description in field 0, the code in field 1 as the description plus
// "-cod", and the want-list flag. For example, coin("Uno") gives "Uno", "Uno-cod" and "No", which
// browsesThreeRecords reads back from txtDescrizione and txtCodice.
TSchedaMoneta coin(const QString& description, const QString& flag = QStringLiteral("No")) {
    TSchedaMoneta record;
    setFieldText(record, 0, description);
    setFieldText(record, 1, description + QStringLiteral("-cod"));
    setFieldText(record, kWantListField, flag);
    return record;
}

// Writes each record's raw bytes one after another, so the file is exactly count × record size
// bytes long. An empty list truncates it to zero bytes. QVERIFY in a void helper only returns from
// the helper on failure.
void writeCatalogue(const QString& path, const QList<TSchedaMoneta>& records) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const TSchedaMoneta& record : records) {
        file.write(reinterpret_cast<const char*>(&record), sizeof record);
    }
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder, the scripted platform and an editor shown on catalogue "Monete".
struct Fixture {
    // Declaration order matters here. The platform is built from folder.path() and the editor from
    // the platform, so the folder must come first. Destruction runs in reverse: the editor goes
    // before the platform and the folder.
    TestFolder folder;
    FakePlatform platform{folder.path()};
    TfrmArchivio_Euro_01 editor{platform};
    QString catalogue = folder.file(QStringLiteral("Monete.num"));

    // Writes the catalogue before pointing the editor at it, then shows and activates the window.
    // A QVERIFY failure here returns from the constructor only and is reported as a failed check.
    explicit Fixture(const QList<TSchedaMoneta>& records = {}) {
        writeCatalogue(catalogue, records);
        editor.setCatalogue(catalogue, QStringLiteral("Monete"));
        editor.resize(1200, 800);
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
    }
    // Searches all descendants by object name and cast type. It returns null when the name or type
    // does not match, so text(), click() and position() need a name that exists with that type.
    template <typename T = QWidget>
    T* find(const char* name) const {
        return editor.findChild<T*>(QLatin1String(name));
    }
    QString text(const char* name) const { return find<QLineEdit>(name)->text(); }
    void click(const char* name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    QString position() const { return find<QLabel>("lblPosizione")->text(); }
    // Fills the four inputs that Save requires (the ones saveRefusesMissingField checks) so that a
    // following Save goes through.
    void fillRequired() {
        find<QLineEdit>("txtDescrizione")->setText(QStringLiteral("Sesterzio"));
        find<QLineEdit>("txtCodice")->setText(QStringLiteral("S-1"));
        find<QLineEdit>("txtNazione")->setText(QStringLiteral("Roma"));
        find<QLineEdit>("txtAnno")->setText(QStringLiteral("64 d.C."));
    }
    // Path of the photo file kept for the record at the given position of catalogue "Monete" in
    // the fixture's folder.
    QString photoFile(int position) const {
        return FileFoto(folder.path(), QStringLiteral("Monete"), position);
    }
};

// Returns the line edit inside an editable combo box, or the widget itself cast to a line edit. It
// is null when the widget is neither.
QLineEdit* editOf(QWidget* input) {
    auto* combo = qobject_cast<QComboBox*>(input);
    return combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(input);
}

// Single-colour opaque picture, used where a test checks only the size, colour or identity of the
// photo.
QImage solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Noise: its JPEG is far larger than a record, so a limit just past the record cuts the photo.
QImage noise(int side) {
    // The fixed seed 7 makes every run draw the same pixels. ORing with 0xFF000000 makes every
    // pixel fully opaque.
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            image.setPixel(x, y, random.generate() | 0xFF000000u);
        }
    }
    return image;
}

// Creates the parent folders first. This lets a test place a photo before the editor has made the
// photo folder, or put a plain file where that folder would go.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

// Each slot builds its own Fixture with a fresh temporary folder, so catalogues, photos and
// notices do not carry over from one test to the next.
class TestEditor : public QObject {
    Q_OBJECT

private slots:
    void navigationRules_data();
    void navigationRules();
    void browsesThreeRecords();
    void emptyCatalogueGivesNoticeOnEveryCommand();
    void unknownFlagKeepsCheckBox();
    void navigationAccessFailure_data();
    void navigationAccessFailure();
    void missingFileIsCreatedEmpty();
    void showingAgainClearsScreen();

    void saveRefusesMissingField_data();
    void saveRefusesMissingField();
    void saveAppendsThenOverwrites();
    void savedRecordIsByteExact();
    void saveBeyondTruncatedFileWritesNothing();
    void saveAccessFailureKeepsPosition();
    void saveFailureTakesRecordBack_data();
    void saveFailureTakesRecordBack();
    void photoFailureAfterSave_data();
    void photoFailureAfterSave();
    void duplicate();
    void duplicateRefusedOnNewRecord();
    void newClearsScreen();

    void enterRing_data();
    void enterRing();
    void maximumLengths_data();
    void maximumLengths();
    void lists_data();
    void lists();
    void chosenListItemIsStored();
    void listFocusClearsSelection();

    void hints_data();
    void hints();
    void hintBlanking();
    void readyMessageSurvivesAppearing();

    void loadPhoto();
    void exportPhoto();
    void exportPhotoFailureKeepsPicture();
    void exportPhotoFailureKeepsEarlierFile_data();
    void exportPhotoFailureKeepsEarlierFile();
    void removePhotoThenSave();
    void largePhotoShownSmallKeptWhole();
    void zoomFillsScreen();
    void zoomButtonShowsPhotoModally();
    void helpButtonShowsTheEditorTopic();
    void buttonsOpenTheirScreens_data();
    void buttonsOpenTheirScreens();

    void shortcutsDoWhatTheirButtonsDo_data();
    void shortcutsDoWhatTheirButtonsDo();
    void pageKeysStayWithAnOpenList();
    void escapeOnTheScreensOfTheEditor_data();
    void escapeOnTheScreensOfTheEditor();
    void panelScrollsOnlyWhenTooLarge();
    void fixedDialogScrollsOnlyWhenTooLarge_data();
    void fixedDialogScrollsOnlyWhenTooLarge();
    void shownRecordShowsTextBeginnings();
    void droppedPictureFile_data();
    void droppedPictureFile();
    void pastedPicture();
    void unsavedChangesMark_data();
    void unsavedChangesMark();
};

// Each row feeds one of the four step functions with a record count and a current position, then
// checks the kind of step. The target is checked only for Show. For example, "previous from 4"
// with 5 records gives Show 3, and "next beyond last" (current 7 of 5) gives Nothing instead of
// moving to 5.
void TestEditor::navigationRules_data() {
    QTest::addColumn<int>("command");  // 0 first, 1 previous, 2 next, 3 last
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("current");  // 0 for none
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("target");
    using K = NavigationStep::Kind;
    const auto add = [](const char* name, int command, qint64 count, qint64 current, K kind,
                        qint64 target) {
        QTest::newRow(name) << command << count << current << int(kind) << target;
    };
    add("first empty", 0, 0, 0, K::Empty, 0);
    add("first", 0, 5, 3, K::Show, 1);
    // With a record on screen, Previous at 1 gives Nothing even when the file is empty. Without a
    // current record ("previous empty") it gives Empty, so the position is tested before the
    // count.
    add("previous on 1, empty file", 1, 0, 1, K::Nothing, 0);
    add("previous on 1", 1, 5, 1, K::Nothing, 0);
    add("previous empty", 1, 0, 0, K::Empty, 0);
    add("previous from new", 1, 5, 0, K::Show, 1);
    add("previous from 2", 1, 5, 2, K::Show, 1);
    add("previous from 4", 1, 5, 4, K::Show, 3);
    // Next on an empty file gives EmptyClearPosition, a different kind from the Empty that First,
    // Previous and Last give.
    add("next empty clears", 2, 0, 3, K::EmptyClearPosition, 0);
    add("next from new", 2, 5, 0, K::Show, 1);
    add("next from 4", 2, 5, 4, K::Show, 5);
    add("next on last", 2, 5, 5, K::Nothing, 0);
    add("next beyond last", 2, 5, 7, K::Nothing, 0);
    add("last empty", 3, 0, 0, K::Empty, 0);
    add("last", 3, 5, 2, K::Show, 5);
}

void TestEditor::navigationRules() {
    QFETCH(int, command);
    QFETCH(qint64, count);
    QFETCH(qint64, current);
    QFETCH(int, kind);
    QFETCH(qint64, target);
    // A current of 0 stands for no record on screen (a new record) and becomes a
    // default-constructed Position.
    const Position position = current == 0 ? Position() : Position(current);
    // The function pointers are indexed by the command column, in the same order as the column
    // comment: first, previous, next, last.
    NavigationStep (*const rules[])(qint64, Position) = {firstStep, previousStep, nextStep,
                                                         lastStep};
    const NavigationStep step = rules[command](count, position);
    QCOMPARE(int(step.kind), kind);
    if (step.kind == NavigationStep::Kind::Show) {
        QCOMPARE(step.position, target);
    }
}

void TestEditor::browsesThreeRecords() {
    Fixture f(
        {coin(QStringLiteral("Uno")), coin(QStringLiteral("Due")), coin(QStringLiteral("Tre"))});
    // Before any command the editor shows a blank new record with no position.
    QCOMPARE(f.position(), QString());
    QCOMPARE(f.text("txtDescrizione"), QString());

    // From a new record, Next shows record 1, matching the "next from new" rule.
    f.click("cmdAvanti");
    QCOMPARE(f.text("txtDescrizione"), QStringLiteral("Uno"));
    QCOMPARE(f.text("txtCodice"), QStringLiteral("Uno-cod"));
    QCOMPARE(f.position(), QStringLiteral("1"));
    f.click("cmdAvanti");
    f.click("cmdAvanti");
    QCOMPARE(f.text("txtDescrizione"), QStringLiteral("Tre"));
    f.click("cmdAvanti");  // on the last record: nothing, no notice
    QCOMPARE(f.position(), QStringLiteral("3"));
    f.click("cmdIndietro");
    QCOMPARE(f.text("txtDescrizione"), QStringLiteral("Due"));
    f.click("cmdPrimo");
    QCOMPARE(f.position(), QStringLiteral("1"));
    f.click("cmdIndietro");  // on record 1: nothing
    QCOMPARE(f.position(), QStringLiteral("1"));
    f.click("cmdUltimo");
    QCOMPARE(f.text("txtDescrizione"), QStringLiteral("Tre"));

    // Unsaved typing is dropped without a question.
    f.click("cmdNuovo");
    f.find<QLineEdit>("txtDescrizione")->setText(QStringLiteral("non salvata"));
    // After Last then New, Previous goes to record 1 and not to record 2, because "previous from
    // new" targets the first record.
    f.click("cmdIndietro");
    QCOMPARE(f.text("txtDescrizione"), QStringLiteral("Uno"));
    QVERIFY(f.platform.notices.isEmpty());
    // A missing photo file shows the placeholder.
    QCOMPARE(f.editor.photo(), f.editor.placeholder());
}

void TestEditor::emptyCatalogueGivesNoticeOnEveryCommand() {
    Fixture f;
    // The notice list is cleared before each command, so exactly one Information notice is
    // expected per click. The empty position shows that no record was entered.
    for (const char* command : {"cmdPrimo", "cmdUltimo", "cmdIndietro", "cmdAvanti"}) {
        f.platform.notices.clear();
        f.click(command);
        QCOMPARE(f.platform.noticeTexts(), QStringList{kEmptyNotice});
        QCOMPARE(f.platform.notices.first().kind, NoticeKind::Information);
        QCOMPARE(f.position(), QString());
    }
}

void TestEditor::unknownFlagKeepsCheckBox() {
    Fixture f({coin(QStringLiteral("A"), QStringLiteral("Sì")),
               coin(QStringLiteral("B"), QStringLiteral("??")),
               coin(QStringLiteral("C"), QStringLiteral("No")),
               coin(QStringLiteral("D"), QString())});
    auto* check = f.find<QCheckBox>("chkMancolista");
    const bool expected[] = {true, true, false, false};
    for (bool state : expected) {
        f.click("cmdAvanti");
        QCOMPARE(check->isChecked(), state);
    }
}

void TestEditor::navigationAccessFailure_data() {
    QTest::addColumn<bool>("missingFolder");  // else the record cannot be read
    QTest::newRow("folder missing") << true;
    QTest::newRow("read fails") << false;
}

void TestEditor::navigationAccessFailure() {
    QFETCH(bool, missingFolder);
    Fixture f({coin(QStringLiteral("Uno")), coin(QStringLiteral("Due"))});
    // Record 1 is on screen before the failure, and the checks below require it to still be shown
    // afterwards.
    f.click("cmdPrimo");
    // In the first row the catalogue path moves into a folder that does not exist, and First runs.
    // In the second row the path stays and Next runs. The read fault is active in both rows.
    if (missingFolder) {
        f.editor.setCatalogue(f.folder.file(QStringLiteral("manca/Monete.num")),
                              QStringLiteral("Monete"));
    }
    // Typed text that must survive the failed command: access failure neither reloads nor clears
    // the inputs.
    f.find<QLineEdit>("txtCodice")->setText(QStringLiteral("resta"));
    {
        // The fault lasts only for this scope, so the checks below and the fixture's cleanup run
        // without it.
        InjectedFault fault(Fault::Read);
        f.click(missingFolder ? "cmdPrimo" : "cmdAvanti");
    }
    QCOMPARE(f.platform.noticeTexts(), QStringList{kAccess});
    QCOMPARE(f.platform.notices.first().kind, NoticeKind::Error);
    QCOMPARE(f.text("txtDescrizione"), QStringLiteral("Uno"));
    QCOMPARE(f.text("txtCodice"), QStringLiteral("resta"));
    QCOMPARE(f.position(), QStringLiteral("1"));
}

// Another program removed the file: navigating creates it empty, as opening does.
void TestEditor::missingFileIsCreatedEmpty() {
    // The file is removed after the fixture opened it. Next then recreates it with zero bytes and
    // reports an empty catalogue instead of an access error.
    Fixture f({coin(QStringLiteral("Uno"))});
    QVERIFY(QFile::remove(f.catalogue));
    f.click("cmdAvanti");
    QCOMPARE(f.platform.noticeTexts(), QStringList{kEmptyNotice});
    QVERIFY(QFileInfo::exists(f.catalogue));
    QCOMPARE(QFileInfo(f.catalogue).size(), 0);
}

// Hiding and showing the editor again resets it to a blank new record: inputs, check box, position
// and photo are all cleared.
void TestEditor::showingAgainClearsScreen() {
    Fixture f({coin(QStringLiteral("Uno"))});
    f.click("cmdPrimo");
    f.find<QCheckBox>("chkMancolista")->setChecked(true);
    f.editor.setPhoto(QImage(40, 30, QImage::Format_RGB32));
    QCOMPARE(f.position(), QStringLiteral("1"));
    f.editor.hide();
    f.editor.show();
    QCOMPARE(f.text("txtDescrizione"), QString());
    QCOMPARE(f.text("txtCodice"), QString());
    QVERIFY(!f.find<QCheckBox>("chkMancolista")->isChecked());
    QCOMPARE(f.position(), QString());
    QCOMPARE(f.editor.photo(), f.editor.placeholder());
}

// The values column gives description, code, country and year in that order. Blank-only text
// counts as missing, so "   " and a lone tab are refused like empty strings. When several fields
// are missing ("code and year empty"), the earliest one in that order is reported and focused.
void TestEditor::saveRefusesMissingField_data() {
    QTest::addColumn<QStringList>("values");  // description, code, country, year
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("warning");
    QTest::newRow("description blanks")
        << QStringList{QStringLiteral("   "), QStringLiteral("c"), QStringLiteral("n"),
                       QStringLiteral("a")}
        << "txtDescrizione"
        << "Attenzione: per salvare la scheda è necessario indicare la descrizione della moneta.";
    QTest::newRow("code and year empty")
        << QStringList{QStringLiteral("d"), QString(), QStringLiteral("n"), QString()}
        << "txtCodice"
        << "Attenzione: per salvare la scheda è necessario indicare il codice della moneta.";
    QTest::newRow("country tab only")
        << QStringList{QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("\t"),
                       QStringLiteral("a")}
        << "txtNazione"
        << "Attenzione: per salvare la scheda è necessario indicare la nazione della moneta.";
    QTest::newRow("year empty")
        << QStringList{QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("n"), QString()}
        << "txtAnno"
        << "Attenzione: per salvare la scheda è necessario indicare l'anno di conio della moneta.";
}

void TestEditor::saveRefusesMissingField() {
    QFETCH(QStringList, values);
    QFETCH(QString, focus);
    QFETCH(QString, warning);
    Fixture f;
    // The focus check at the end needs an active window; being exposed, which the fixture waits
    // for, is not enough.
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));
    const char* names[] = {"txtDescrizione", "txtCodice", "txtNazione", "txtAnno"};
    for (int i = 0; i < 4; ++i) {
        f.find<QLineEdit>(names[i])->setText(values[i]);
    }
    // Focus starts in txtNote, so the final check proves the editor moved it to the missing field.
    f.find<QLineEdit>("txtNote")->setFocus();
    f.click("cmdSalva");
    QCOMPARE(f.platform.noticeTexts(), QStringList{warning});
    QCOMPARE(f.platform.notices.first().kind, NoticeKind::Warning);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // A refused save leaves the catalogue at zero bytes and writes no photo for record 1.
    QCOMPARE(QFileInfo(f.catalogue).size(), 0);
    QVERIFY(!QFile::exists(f.photoFile(1)));
}

void TestEditor::saveAppendsThenOverwrites() {
    Fixture f({coin(QStringLiteral("Uno")), coin(QStringLiteral("Due"))});
    f.fillRequired();
    f.click("cmdSalva");
    QCOMPARE(f.platform.noticeTexts(), QStringList{kInserted});
    QCOMPARE(f.position(), QStringLiteral("3"));
    // One record takes 3224 bytes in the file. Appending to two records gives 3 × 3224 = 9672
    // bytes and position 3.
    QCOMPARE(QFileInfo(f.catalogue).size(), 3 * 3224);
    // A photo file is written with the record even though no photo was loaded.
    QVERIFY(QFile::exists(f.photoFile(3)));

    // Record 3 is now on screen, so the second Save overwrites it in place. The size stays 9672
    // bytes and the notice becomes kUpdated.
    f.find<QLineEdit>("txtZecca")->setText(QStringLiteral("Lugdunum"));
    f.click("cmdSalva");
    QCOMPARE(f.platform.noticeTexts(), (QStringList{kInserted, kUpdated}));
    QCOMPARE(QFileInfo(f.catalogue).size(), 3 * 3224);
    QCOMPARE(f.position(), QStringLiteral("3"));

    // Reads back through TArchivio: field 4 holds the txtZecca text, and record 2 is unchanged.
    TArchivio archivio;
    archivio.Apri(f.catalogue);
    QCOMPARE(fieldText(archivio.LeggiScheda(3), 4), QStringLiteral("Lugdunum"));
    QCOMPARE(fieldText(archivio.LeggiScheda(2), 0), QStringLiteral("Due"));
}

void TestEditor::savedRecordIsByteExact() {
    Fixture f;
    // The surrounding spaces check trimming, and "€" and "à" check that each character takes one
    // byte in the record.
    f.find<QLineEdit>("txtDescrizione")->setText(QStringLiteral("  Moneta da 2 € città  "));
    f.find<QLineEdit>("txtCodice")->setText(QStringLiteral("X9"));
    f.find<QLineEdit>("txtNazione")->setText(QStringLiteral("Italia"));
    f.find<QLineEdit>("txtAnno")->setText(QStringLiteral("2002"));
    f.find<QLineEdit>("txtNote")->setText(QStringLiteral("più"));
    f.find<QCheckBox>("chkMancolista")->setChecked(true);
    f.click("cmdSalva");

    // Each field is a length byte followed by its characters in a fixed slot. Slots start at
    // offsets set by the capacities: the description holds 120 characters plus its length byte, so
    // the code starts at 121, the country at 152 and the year at 203.
    const QByteArray bytes = fileBytes(f.catalogue);
    QCOMPARE(bytes.size(), 3224);
    const auto field = [&](int offset, int length) { return bytes.mid(offset, length); };
    // The trimmed description has 19 characters, hence the length byte 0x13. "€" and "à" each
    // occupy a single byte.
    QCOMPARE(field(0, 20), QByteArray("\x13Moneta da 2 \x80 citt\xE0", 20));
    QCOMPARE(field(121, 3), QByteArray("\x02X9"));
    QCOMPARE(field(152, 7), QByteArray("\x06Italia"));
    QCOMPARE(field(203, 5), QByteArray("\x04"
                                       "2002"));
    // The note slot starts at 1464. The want-list flag slot at 1715 holds "Sì" while the box is
    // checked.
    QCOMPARE(field(1464, 4), QByteArray("\x03pi\xF9"));
    QCOMPARE(field(1715, 3), QByteArray("\x02S\xEC"));
    // Length bytes of the fields left empty are zero. 1718 follows the 3-byte flag slot, and the
    // last five offsets are 251 apart, the final slot ending at 3224.
    for (int offset : {224, 275, 1027, 1718, 1969, 2220, 2471, 2722, 2973}) {
        QCOMPARE(int(bytes.at(offset)), 0);
    }
    // The input keeps what was typed; only the record is trimmed.
    QCOMPARE(f.text("txtDescrizione"), QStringLiteral("  Moneta da 2 € città  "));

    // Unchecking and saving again overwrites the same flag slot with "No"; the record stays at
    // position 1.
    f.find<QCheckBox>("chkMancolista")->setChecked(false);
    f.click("cmdSalva");
    QCOMPARE(fileBytes(f.catalogue).mid(1715, 3), QByteArray("\x02No"));
}

void TestEditor::saveBeyondTruncatedFileWritesNothing() {
    Fixture f(
        {coin(QStringLiteral("Uno")), coin(QStringLiteral("Due")), coin(QStringLiteral("Tre"))});
    f.click("cmdUltimo");
    f.fillRequired();
    // Another program shortens the file while record 3 is on screen.
    QFile::resize(f.catalogue, 2 * 3224);
    const QByteArray before = fileBytes(f.catalogue);
    f.click("cmdSalva");
    QCOMPARE(f.platform.noticeTexts(), QStringList{kAccess});
    QCOMPARE(fileBytes(f.catalogue), before);
    QCOMPARE(f.position(), QStringLiteral("3"));
}

void TestEditor::saveAccessFailureKeepsPosition() {
    Fixture f;
    // The catalogue path points into a missing folder, so the first save fails. The position stays
    // empty because no record was added, and no photo is written.
    f.editor.setCatalogue(f.folder.file(QStringLiteral("manca/Monete.num")),
                          QStringLiteral("Monete"));
    f.fillRequired();
    f.click("cmdSalva");
    QCOMPARE(f.platform.noticeTexts(), QStringList{kAccess});
    QCOMPARE(f.position(), QString());
    QVERIFY(!QFile::exists(f.photoFile(1)));
}

void TestEditor::saveFailureTakesRecordBack_data() {
    QTest::addColumn<bool>("append");  // else record 2 is overwritten
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("limitInRecord");  // file-size limit, bytes into the record
    // For both append and overwrite, one row per fault. limitInRecord is how far into the target
    // record the file-size limit lets writing go.
    for (const bool append : {true, false}) {
        const QByteArray kind = append ? "append, " : "overwrite, ";
        const auto add = [&](const char* name, Fault fault, int limit = 0) {
            QTest::newRow(kind + name) << append << fault << limit;
        };
        // A limit of 0 sets the file-size limit exactly at the target record's first byte.
        add("no space at the record's start", Fault::NoSpace);
        add("short write mid-record", Fault::ShortWrite, 1000);
        add("write", Fault::Write);
        add("flush", Fault::Flush);
        add("sync", Fault::Sync);
        add("close", Fault::Close);
    }
}

// A save that fails at any step leaves the catalogue as it was, byte for byte: no torn record,
// no record that the next Save would store a second time.
void TestEditor::saveFailureTakesRecordBack() {
    QFETCH(bool, append);
    QFETCH(Fault, fault);
    QFETCH(int, limitInRecord);
    Fixture f(
        {coin(QStringLiteral("Uno")), coin(QStringLiteral("Due")), coin(QStringLiteral("Tre"))});
    // target is the position being written: 4 when appending to three records, or 2 when
    // overwriting the record reached by First then Next.
    const int target = append ? 4 : 2;
    // An earlier photo of record 2 that a failed overwrite must leave byte for byte.
    const QByteArray earlierPhoto = "earlier photo of record 2";
    writeBytes(f.photoFile(2), earlierPhoto);
    if (!append) {
        f.click("cmdPrimo");
        f.click("cmdAvanti");
    }
    f.fillRequired();
    f.editor.setPhoto(solid(40, 30, Qt::red));
    const QByteArray before = fileBytes(f.catalogue);
    // Listing the photo folder before the save lets leftoverFiles report any file the failed save
    // left behind.
    const QString photos = photoFolder(f.folder.path());
    const QStringList photosBefore = filesIn(photos);
    const QString positionBefore = f.position();
    {
        // Worked limits: appending gives (4 − 1) × 3224 + 0 = 9672, the file's current size. A
        // short write into record 2 gives 3224 + 1000 = 4224.
        InjectedFault injected(fault, rlim_t((target - 1) * 3224 + limitInRecord));
        f.click("cmdSalva");
    }
    QCOMPARE(f.platform.noticeTexts(), QStringList{kAccess});
    QCOMPARE(f.platform.notices.first().kind, NoticeKind::Error);
    QCOMPARE(f.position(), positionBefore);
    QCOMPARE(fileBytes(f.catalogue), before);
    QCOMPARE(leftoverFiles(photos, photosBefore), QStringList());
    QCOMPARE(fileBytes(f.photoFile(2)), earlierPhoto);
    QVERIFY(!QFile::exists(f.photoFile(4)));

    // Nothing half-done stays behind: the next Save stores the record exactly once.
    f.click("cmdSalva");
    QCOMPARE(f.platform.notices.last().text, append ? kInserted : kUpdated);
    QCOMPARE(QFileInfo(f.catalogue).size(), (append ? 4 : 3) * 3224);
    QCOMPARE(f.position(), QString::number(target));
}

// Each row names a way the photo write fails after the record write has succeeded.
void TestEditor::photoFailureAfterSave_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("short write") << "short write";
    QTest::newRow("write") << "write";
    QTest::newRow("sync") << "sync";
    QTest::newRow("close") << "close";
    QTest::newRow("rename") << "rename";
    QTest::newRow("link at the photo file") << "link";
    QTest::newRow("folder blocked by a file") << "blocked";
}

// The record stays saved and confirmed; the photo failure is silent and the area shows the
// placeholder. The photo file that was there is left whole, and so is a link's target.
void TestEditor::photoFailureAfterSave() {
    QFETCH(QString, how);
    Fixture f(
        {coin(QStringLiteral("Uno")), coin(QStringLiteral("Due")), coin(QStringLiteral("Tre"))});
    TestFolder outside;
    const QString linkTarget = outside.file(QStringLiteral("altrove.jpg"));
    const QByteArray earlier = "earlier photo of record 2";
    const QString photos = photoFolder(f.folder.path());
    // "blocked" puts a plain file where the photo folder belongs. "link" makes record 2's photo
    // file a symbolic link to a file in another folder. The other rows start from an ordinary
    // earlier photo file.
    if (how == QLatin1String("blocked")) {
        writeBytes(photos, "not a folder");
    } else if (how == QLatin1String("link")) {
        writeBytes(linkTarget, earlier);
        QVERIFY(QDir().mkpath(photos));
        QVERIFY(QFile::link(linkTarget, f.photoFile(2)));
    } else {
        writeBytes(f.photoFile(2), earlier);
    }
    f.click("cmdPrimo");
    f.click("cmdAvanti");
    f.fillRequired();
    // A noise photo's JPEG is far larger than a record, so a limit at the catalogue's current end
    // lets the overwrite of record 2 through and cuts the photo.
    f.editor.setPhoto(noise(300));
    const QStringList photosBefore = filesIn(photos);
    {
        // The record's own write, flush, sync and close come first: the photo's are the second.
        std::optional<InjectedFault> limit;
        if (how == QLatin1String("short write")) {
            // 3 × 3224 is the catalogue's present size, which overwriting record 2 does not
            // exceed.
            limit.emplace(Fault::ShortWrite, rlim_t(3 * 3224));
        } else if (how == QLatin1String("write")) {
            diskio::failAt(diskio::Step::Write, 2);
        } else if (how == QLatin1String("sync")) {
            diskio::failAt(diskio::Step::Sync, 2);
        } else if (how == QLatin1String("close")) {
            diskio::failAt(diskio::Step::Close, 2);
        } else if (how == QLatin1String("rename")) {
            diskio::failAt(diskio::Step::Rename);
        }
        f.click("cmdSalva");
        // Faults set through diskio stay until cleared. Clearing them inside the block keeps them
        // away from the reads below.
        diskio::clearFaults();
    }
    // The only notice is the record's update; the photo failure adds none.
    QCOMPARE(f.platform.noticeTexts(), QStringList{kUpdated});
    QCOMPARE(f.editor.photo(), f.editor.placeholder());
    QCOMPARE(f.position(), QStringLiteral("2"));
    TArchivio archivio;
    archivio.Apri(f.catalogue);
    QCOMPARE(fieldText(archivio.LeggiScheda(2), 0), QStringLiteral("Sesterzio"));
    archivio.Chiudi();
    // With the folder blocked, the blocking file keeps its bytes and there is no folder to scan
    // for leftovers, so the test ends here.
    if (how == QLatin1String("blocked")) {
        QCOMPARE(fileBytes(photos), QByteArray("not a folder"));
        return;
    }
    QCOMPARE(leftoverFiles(photos, photosBefore), QStringList());
    // The link stays a link, its target keeps the earlier bytes, and nothing new appears beside
    // the target in the other folder.
    if (how == QLatin1String("link")) {
        QVERIFY(QFileInfo(f.photoFile(2)).isSymLink());
        QCOMPARE(fileBytes(linkTarget), earlier);
        QCOMPARE(filesIn(outside.path()), QStringList{QStringLiteral("altrove.jpg")});
    } else {
        QCOMPARE(fileBytes(f.photoFile(2)), earlier);
    }
}

void TestEditor::duplicate() {
    TSchedaMoneta first = coin(QStringLiteral("Asse"), QStringLiteral("Sì"));
    // Fields 26 and 29 hold attachment entries, which the duplicate must not carry over.
    setFieldText(first, 26, QStringLiteral("doc.pdf"));
    setFieldText(first, 29, QStringLiteral("certificato"));
    Fixture f({first});
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));
    f.click("cmdPrimo");
    // Country and year are typed on screen so the duplicate can be saved; stored record 1 never
    // receives them.
    f.find<QLineEdit>("txtNazione")->setText(QStringLiteral("Roma"));
    f.find<QLineEdit>("txtAnno")->setText(QStringLiteral("100"));
    f.editor.setPhoto(solid(10, 10, Qt::green));
    f.find<QLineEdit>("txtNote")->setFocus();

    // Duplicate keeps the typed fields and the want-list flag but turns the screen into a new
    // record. The position is cleared, the photo becomes the placeholder, the attachment labels
    // are emptied and focus moves to the description.
    f.click("cmdDuplica");
    QCOMPARE(f.platform.noticeTexts(),
             QStringList{QStringLiteral(
                 "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                 "Al termine premere Salva per inserire la scheda in archivio.")});
    QCOMPARE(f.platform.notices.first().kind, NoticeKind::Information);
    QCOMPARE(f.position(), QString());
    QCOMPARE(f.editor.photo(), f.editor.placeholder());
    QCOMPARE(f.text("txtDescrizione"), QStringLiteral("Asse"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtDescrizione"));
    QCOMPARE(f.find<QLabel>("lblFile01")->text(), QString());
    QCOMPARE(f.find<QLabel>("lblDesc01")->text(), QString());
    QVERIFY(f.find<QCheckBox>("chkMancolista")->isChecked());

    // Saving the duplicate appends record 2 and leaves record 1's 3224 bytes unchanged.
    const QByteArray original = fileBytes(f.catalogue);
    f.click("cmdSalva");
    QCOMPARE(f.position(), QStringLiteral("2"));
    const QByteArray bytes = fileBytes(f.catalogue);
    QCOMPARE(bytes.left(3224), original);
    TArchivio archivio;
    archivio.Apri(f.catalogue);
    const TSchedaMoneta copy = archivio.LeggiScheda(2);
    QCOMPARE(fieldText(copy, 0), QStringLiteral("Asse"));
    QCOMPARE(fieldText(copy, kWantListField), QStringLiteral("Sì"));
    QCOMPARE(fieldText(copy, 26), QString());
    QCOMPARE(fieldText(copy, 29), QString());
    // The stored photo is 308×308, the same size removePhotoThenSave gets after removing a photo.
    // The green 10×10 picture was dropped by Duplicate.
    QCOMPARE(QImageReader(f.photoFile(2)).size(), QSize(308, 308));
}

void TestEditor::duplicateRefusedOnNewRecord() {
    Fixture f;
    // Duplicate needs a stored record. On a new record it warns and leaves the typed text in
    // place.
    f.find<QLineEdit>("txtDescrizione")->setText(QStringLiteral("resta"));
    f.click("cmdDuplica");
    QCOMPARE(f.platform.noticeTexts(),
             QStringList{QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire "
                                        "soltanto dopo che questa è stata inserita in archivio.")});
    QCOMPARE(f.platform.notices.first().kind, NoticeKind::Warning);
    QCOMPARE(f.text("txtDescrizione"), QStringLiteral("resta"));
}

void TestEditor::newClearsScreen() {
    TSchedaMoneta full = coin(QStringLiteral("Piena"), QStringLiteral("Sì"));
    // Every free-text field gets its own value ("v0", "v1", …), so the loop below proves each one
    // is cleared.
    for (int k = 0; k < kFreeTextFields; ++k) {
        setFieldText(full, k, QStringLiteral("v%1").arg(k));
    }
    setFieldText(full, 27, QStringLiteral("b.txt"));
    Fixture f({full});
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));
    f.click("cmdPrimo");
    QCOMPARE(f.find<QLabel>("lblFile02")->text(), QStringLiteral("b.txt"));
    f.editor.setPhoto(solid(5, 5, Qt::blue));
    f.find<QLineEdit>("txtNote")->setFocus();
    // The status line is read before New so the final check can show New does not change it.
    const QString status = f.find<QLabel>("panInfo")->text();
    f.click("cmdNuovo");
    for (int k = 0; k < kFreeTextFields; ++k) {
        QCOMPARE(f.editor.input(k)->text(), QString());
    }
    QVERIFY(!f.find<QCheckBox>("chkMancolista")->isChecked());
    QCOMPARE(f.find<QLabel>("lblFile02")->text(), QString());
    QCOMPARE(f.editor.photo(), f.editor.placeholder());
    QCOMPARE(f.position(), QString());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtDescrizione"));
    QCOMPARE(f.find<QLabel>("panInfo")->text(), status);
}

void TestEditor::enterRing_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Return moves from each input to the next one in this order, and txtNote wraps around to
    // txtDescrizione.
    const char* ring[] = {
        "txtDescrizione",    "txtCodice",      "txtNazione",   "txtAnno",      "txtZecca",
        "txtPeriodo",        "txtTiratura",    "txtTipologia", "txtMateriale", "txtQuotazione",
        "txtRaffigurazione", "txtDisegnatore", "txtCatalogo",  "txtLuogo",     "txtColori",
        "txtContorno",       "txtPossessore",  "txtDritto",    "txtVerso",     "txtRarita",
        "txtCondizioni",     "txtPeso",        "txtDiametro",  "txtSpessore",  "txtNote"};
    for (int i = 0; i < 25; ++i) {
        QTest::newRow(ring[i]) << QString::fromLatin1(ring[i])
                               << QString::fromLatin1(ring[(i + 1) % 25]);
    }
}

void TestEditor::enterRing() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));
    auto* input = f.editor.findChild<QWidget*>(from);
    input->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    // Tab walks the same order.
    input->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab follows the same order except from txtNote, where it goes to the want-list check box
    // instead of wrapping.
    QCOMPARE(QApplication::focusWidget()->objectName(),
             to == QLatin1String("txtDescrizione") ? QStringLiteral("chkMancolista") : to);
}

void TestEditor::maximumLengths_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maximum");
    // These limits match the slot sizes in savedRecordIsByteExact: 120 for the description, 30 for
    // the code, 20 for the year and 250 for the note.
    QTest::newRow("descrizione") << "txtDescrizione" << 120;
    QTest::newRow("codice") << "txtCodice" << 30;
    QTest::newRow("anno") << "txtAnno" << 20;
    QTest::newRow("materiale (list)") << "txtMateriale" << 50;
    QTest::newRow("rarita (list)") << "txtRarita" << 50;
    QTest::newRow("possessore") << "txtPossessore" << 120;
    QTest::newRow("peso") << "txtPeso" << 30;
    QTest::newRow("note") << "txtNote" << 250;
}

void TestEditor::maximumLengths() {
    QFETCH(QString, name);
    QFETCH(int, maximum);
    Fixture f;
    QLineEdit* edit = editOf(f.editor.findChild<QWidget*>(name));
    // One character more than the limit is typed, and the last one must be refused.
    QTest::keyClicks(edit, QString(maximum + 1, QLatin1Char('x')));
    QCOMPARE(edit->text().size(), maximum);
}

void TestEditor::lists_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("tipologia") << "txtTipologia"
                               << QStringList{"Moneta circolante", "Moneta commemorativa",
                                              "Moneta da collezione"};
    QTest::newRow("materiale") << "txtMateriale"
                               << QStringList{"Alluminio", "Argento",  "Bronzo", "Ferro",
                                              "Mistura",   "Nichelio", "Niobio", "Oro",
                                              "Piombo",    "Rame",     "Stagno", "Zinco"};
    QTest::newRow("contorno") << "txtContorno"
                              << QStringList{"Dentellato",
                                             "Godronatura continua",
                                             "Godronatura discontinua",
                                             "Iscrizione in rilievo",
                                             "Iscrizione in incuso",
                                             "Liscio",
                                             "Liscio con scanalatura",
                                             "Liscio a fiore spagnolo",
                                             "Smerli fini",
                                             "Zigrinato"};
    QTest::newRow("rarita") << "txtRarita"
                            << QStringList{"Moneta comune (C)",
                                           "Moneta non comune (NC)",
                                           "Moneta rara (R)",
                                           "Moneta molto rara (R2)",
                                           "Moneta rarissima (R3)",
                                           "Moneta estremamente rara (R4)",
                                           "Moneta in pochi esemplari (R5)"};
    QTest::newRow("condizioni") << "txtCondizioni"
                                << QStringList{"Mediocre (M)",       "Bello (B)",
                                               "Molto Bello (MB)",   "Bellissimo (BB)",
                                               "Splendido (SPL)",    "Fior di Conio (FDC)",
                                               "Fondo Specchio (FS)"};
}

void TestEditor::lists() {
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    Fixture f;
    auto* combo = f.editor.findChild<QComboBox*>(name);
    QVERIFY(combo);
    QVERIFY(combo->isEditable());
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) {
        shown << combo->itemText(i);
    }
    QCOMPARE(shown, items);
    // Typed text is accepted as it is and never joins the list.
    combo->setFocus();
    QTest::keyClicks(combo, QStringLiteral("Valore nuovo"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(combo->lineEdit()->text(), QStringLiteral("Valore nuovo"));
    QCOMPARE(combo->count(), items.size());
}

void TestEditor::chosenListItemIsStored() {
    Fixture f;
    f.fillRequired();
    auto* combo = f.find<QComboBox>("txtCondizioni");
    // Index 5 of the conditions list is chosen, which fills the edit with that item's text.
    combo->setCurrentIndex(5);
    QCOMPARE(combo->lineEdit()->text(), QStringLiteral("Fior di Conio (FDC)"));
    f.find<QComboBox>("txtMateriale")->lineEdit()->setText(QStringLiteral("Oricalco"));
    f.click("cmdSalva");
    TArchivio archivio;
    archivio.Apri(f.catalogue);
    const TSchedaMoneta stored = archivio.LeggiScheda(1);
    // Field 20 stores the chosen condition and field 8 the material. Text that matches no item is
    // stored exactly as typed.
    QCOMPARE(fieldText(stored, 20), QStringLiteral("Fior di Conio (FDC)"));
    QCOMPARE(fieldText(stored, 8), QStringLiteral("Oricalco"));
}

void TestEditor::listFocusClearsSelection() {
    TSchedaMoneta record = coin(QStringLiteral("Aureo"));
    setFieldText(record, 8, QStringLiteral("Oro"));
    Fixture f({record});
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));
    auto* combo = f.find<QComboBox>("txtMateriale");
    // A list item is chosen before the record is shown. The record's "Oro" replaces it, and giving
    // the list focus drops the index to -1 while keeping the text.
    combo->setCurrentIndex(2);
    f.click("cmdPrimo");
    combo->setFocus();
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->lineEdit()->text(), QStringLiteral("Oro"));
}

void TestEditor::hints_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    // Each control is paired with the text panInfo must show while the pointer rests on it.
    const std::pair<const char*, const char*> rows[] = {
        {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
        {"cmdDuplica",
         "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "Salva la scheda in archivio."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdFile", "Allega file alla scheda."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa della scheda."},
        {"cmdStampa", "Stampa la scheda."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"cmdEsporta", "Esporta l'archivio in un file di Microsoft Excel."},
        {"cmdMancolista", "Visualizza la mancolista delle monete."},
        {"cmdSlideshow", "Esegui lo slide show delle monete in archivio."},
        {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"btnCaricaFoto", "Carica una foto."},
        {"btnWebcam", "Scatta la foto con la tua WebCam."},
        {"btnSalvaFoto", "Salva la foto su disco."},
        {"btnCancFoto", "Cancella la foto."},
        {"btnZoomFoto", "Visualizza la foto nelle sue dimensioni reali."},
        {"chkMancolista",
         "Spunta questa casella per includere la moneta corrente nella mancolista."},
    };
    for (const auto& [control, hint] : rows) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(hint);
    }
}

void TestEditor::hints() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    Fixture f;
    auto* widget = f.editor.findChild<QWidget*>(control);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QTest::mouseMove(widget);
    // QTRY_COMPARE polls until the text matches or the timeout passes, because the hint follows
    // pointer events.
    QTRY_COMPARE(f.find<QLabel>("panInfo")->text(), hint);
    // A picture button says the same in its tooltip.
    if (qobject_cast<PictureButton*>(widget)) {
        QCOMPARE(widget->toolTip(), hint);
    }
}

// The editor appearing under a resting pointer gets an Enter over its background: the ready
// message stays until the pointer really moves there.
void TestEditor::readyMessageSurvivesAppearing() {
    Fixture f;
    f.editor.hide();  // only the new window under the pointer
    TfrmArchivio_Euro_01 fresh(f.platform);
    fresh.resize(1200, 800);
    fresh.move(0, 0);
    // Resting over the background, where the window will appear.
    QCursor::setPos(QPoint(1, 1));
    QCoreApplication::processEvents();
    fresh.show();
    fresh.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fresh));
    auto* status = fresh.findChild<QLabel*>(QStringLiteral("panInfo"));
    const QString ready = QStringLiteral("Pronto per archiviare una nuova scheda...");
    QCOMPARE(status->text(), ready);
    // The pointer reported again where it rests is not movement either.
    QCursor::setPos(QPoint(1, 1));
    QCoreApplication::processEvents();
    QCOMPARE(status->text(), ready);
    auto* background = fresh.findChild<QWidget*>(QStringLiteral("panContainer"));
    QVERIFY(background);
    const QPoint spot(2, 2);
    // The spot must be bare background so that the Enter and the move go to panContainer itself.
    QVERIFY(background->childAt(spot) == nullptr);
    // A synthetic Enter over the background must leave the ready message in place.
    QEnterEvent enter(spot, background->mapTo(&fresh, QPointF(spot)),
                      background->mapToGlobal(QPointF(spot)));
    QCoreApplication::sendEvent(background, &enter);
    QCOMPARE(status->text(), ready);
    // A real move of three pixels each way does clear it, within a second.
    QTest::mouseMove(background, spot + QPoint(3, 3));
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString(), 1000);
}

void TestEditor::hintBlanking() {
    Fixture f;
    // A freshly built editor, before being shown, already has the ready message.
    TfrmArchivio_Euro_01 fresh(f.platform);
    QCOMPARE(fresh.findChild<QLabel*>(QStringLiteral("panInfo"))->text(),
             QStringLiteral("Pronto per archiviare una nuova scheda..."));
    auto* status = f.find<QLabel>("panInfo");
    const QString save = QStringLiteral("Salva la scheda in archivio.");
    // Over an input or a label the last hint stays.
    for (const char* keeps : {"txtDescrizione", "lblDescrizione", "txtRarita", "lblNome"}) {
        QTest::mouseMove(f.find("cmdSalva"));
        QTRY_COMPARE(status->text(), save);
        auto* widget = f.find(keeps);
        QVERIFY2(widget, keeps);
        QTest::mouseMove(widget);
        QTest::qWait(20);
        QCOMPARE(status->text(), save);
    }
    // Over the background, the boxes and the photo it empties.
    for (const char* blanks :
         {"panContainer", "shpCampi", "shpFoto", "imgFoto", "shpPulsantiFoto", "shpGruppo1",
          "shpRecord", "shpMancolista", "imgTitolo", "shpInfo"}) {
        QTest::mouseMove(f.find("cmdSalva"));
        QTRY_COMPARE(status->text(), save);
        auto* widget = f.find(blanks);
        QVERIFY2(widget, blanks);
        // A corner of the surface not covered by any child.
        QPoint spot(2, 2);
        if (QString::fromLatin1(blanks) == QLatin1String("imgTitolo")) {
            spot = QPoint(4, 4);
        }
        QVERIFY2(widget->childAt(spot) == nullptr, blanks);
        QTest::mouseMove(widget, spot);
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString(), 1000);
    }
}

void TestEditor::loadPhoto() {
    Fixture f;
    const QString good = f.folder.file(QStringLiteral("moneta.jpg"));
    // A 1600×1200 JPEG is loaded at its full size, not at the size of the photo area.
    QVERIFY(solid(1600, 1200, Qt::darkYellow).save(good, "JPG"));
    const QString bad = f.folder.file(QStringLiteral("non_immagine.jpg"));
    QFile junk(bad);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("questa non è una foto");
    junk.close();

    // The dialog answers are scripted and used in turn. The second click has no answer left and
    // counts as cancelled.
    f.platform.openAnswers = {good};
    f.click("btnCaricaFoto");
    QCOMPARE(f.platform.openDialogs.size(), 1);
    QCOMPARE(f.platform.openDialogs[0].title,
             QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
    QCOMPARE(
        f.platform.openDialogs[0].filter,
        QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)|*.jpg;*.jpeg|Immagine Bitmap (*.bmp)|*.bmp"));
    QCOMPARE(f.editor.photo().size(), QSize(1600, 1200));

    f.click("btnCaricaFoto");  // cancelled: unchanged
    QCOMPARE(f.editor.photo().size(), QSize(1600, 1200));

    // A file that is not a picture gives the placeholder without a notice, and no photo folder is
    // created because nothing is stored before Save.
    f.platform.openAnswers = {bad};
    f.click("btnCaricaFoto");
    QCOMPARE(f.editor.photo(), f.editor.placeholder());
    QVERIFY(f.platform.notices.isEmpty());
    QVERIFY(!QDir(f.folder.file(QStringLiteral("Foto_Monete"))).exists());
}

void TestEditor::exportPhoto() {
    Fixture f;
    const QImage photo = solid(64, 48, Qt::darkCyan);
    f.editor.setPhoto(photo);
    const QString target = f.folder.file(QStringLiteral("Foto.jpg"));
    // One answer per click. The second answer has no extension, and the export adds ".jpg" to it.
    f.platform.saveAnswers = {target, f.folder.file(QStringLiteral("senza_estensione"))};
    f.click("btnSalvaFoto");
    QCOMPARE(f.platform.saveDialogs.size(), 1);
    const FileDialogSpec& dialog = f.platform.saveDialogs[0];
    QCOMPARE(dialog.title,
             QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(dialog.filter, QStringLiteral("File Jpeg (*.jpg)|*.jpg"));
    QCOMPARE(dialog.fileName, QStringLiteral("Foto.jpg"));
    QVERIFY(dialog.confirmOverwrite);
    QImageReader written(target);
    // The written file is a JPEG of the photo's own size, and the photo area is unchanged.
    QCOMPARE(written.format(), QByteArray("jpeg"));
    QCOMPARE(written.size(), QSize(64, 48));
    QCOMPARE(f.editor.photo(), photo);

    f.click("btnSalvaFoto");
    QVERIFY(QFile::exists(f.folder.file(QStringLiteral("senza_estensione.jpg"))));
    QVERIFY(f.platform.notices.isEmpty());
}

void TestEditor::exportPhotoFailureKeepsPicture() {
    Fixture f;
    const QImage photo = solid(20, 20, Qt::magenta);
    f.editor.setPhoto(photo);
    // The "manca" folder does not exist, so the export fails with a warning and keeps the photo.
    f.platform.saveAnswers = {f.folder.file(QStringLiteral("manca/Foto.jpg"))};
    f.click("btnSalvaFoto");
    QCOMPARE(f.platform.noticeTexts(),
             QStringList{QStringLiteral(
                 "Attenzione: non è stato possibile salvare la foto nel file indicato.")});
    QCOMPARE(f.platform.notices.first().kind, NoticeKind::Warning);
    QCOMPARE(f.editor.photo(), photo);
}

void TestEditor::exportPhotoFailureKeepsEarlierFile_data() {
    QTest::addColumn<std::optional<Fault>>("fault");  // none: the control row
    QTest::addColumn<QString>("atTarget");            // "file" or "link"
    const QString file = QStringLiteral("file");
    // kWriteFaults supplies the named write faults. The link row and the control row inject no
    // fault.
    for (const auto& [name, fault] : kWriteFaults) {
        QTest::newRow(name) << std::optional(fault) << file;
    }
    QTest::newRow("link chosen") << std::optional<Fault>() << QStringLiteral("link");
    QTest::newRow("control: nothing fails") << std::optional<Fault>() << file;
}

// Exporting over an earlier file: a failure at any step gives the warning, keeps the photo
// area, and leaves the earlier file (or the file a chosen link leads to) byte for byte with
// nothing beside it.
void TestEditor::exportPhotoFailureKeepsEarlierFile() {
    QFETCH(std::optional<Fault>, fault);
    QFETCH(QString, atTarget);
    // A link as the target fails like a write fault, so fails is true for that row even without
    // one.
    const bool fails = fault || atTarget != QLatin1String("file");
    Fixture f;
    const QImage photo = solid(64, 48, Qt::darkCyan);
    f.editor.setPhoto(photo);
    const QByteArray earlier("foto esportata prima");
    const QString target = f.folder.file(QStringLiteral("Foto.jpg"));
    const QString outside = f.folder.file(QStringLiteral("altrove.jpg"));
    // The earlier bytes go into Foto.jpg itself. In the link row they go into altrove.jpg instead,
    // and Foto.jpg is then made a link to it.
    QFile file(atTarget == QLatin1String("file") ? target : outside);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(earlier), earlier.size());
    file.close();
    if (atTarget == QLatin1String("link")) {
        QVERIFY(QFile::link(outside, target));
    }
    const QStringList before = filesIn(f.folder.path());
    f.platform.saveAnswers = {target};
    {
        std::optional<InjectedFault> injected;
        if (fault) {
            injected.emplace(*fault, 200);  // the photo's JPEG is longer: cut inside it
        }
        f.click("btnSalvaFoto");
    }
    QCOMPARE(f.platform.noticeTexts(),
             fails ? QStringList{QStringLiteral(
                         "Attenzione: non è stato possibile salvare la foto nel file indicato.")}
                   : QStringList());
    if (fails) {
        QCOMPARE(f.platform.notices.first().kind, NoticeKind::Warning);
    }
    QCOMPARE(f.editor.photo(), photo);
    // No new file is left beside the target and none is removed, whether the export failed or
    // succeeded.
    QCOMPARE(leftoverFiles(f.folder.path(), before), QStringList());
    QCOMPARE(filesIn(f.folder.path()), before);
    if (!fails) {
        QCOMPARE(QImageReader(target).size(), QSize(64, 48));
    } else if (atTarget == QLatin1String("file")) {
        QCOMPARE(fileBytes(target), earlier);
    } else {
        QVERIFY(QFileInfo(target).isSymLink());
        QCOMPARE(fileBytes(outside), earlier);
    }
}

void TestEditor::removePhotoThenSave() {
    Fixture f({coin(QStringLiteral("Uno"))});
    // ScriviFoto stores an 800×600 photo for record 1 before the record is shown.
    QVERIFY(ScriviFoto(f.folder.path(), QStringLiteral("Monete"), 1, solid(800, 600, Qt::red)));
    f.click("cmdPrimo");
    QCOMPARE(f.editor.photo().size(), QSize(800, 600));
    f.click("btnCancFoto");
    QCOMPARE(f.editor.photo(), f.editor.placeholder());
    QVERIFY(f.platform.notices.isEmpty());
    QCOMPARE(QImageReader(f.photoFile(1)).size(), QSize(800, 600));  // untouched until Save
    f.fillRequired();
    f.click("cmdSalva");
    // Saving after removal replaces the stored file with a 308×308 picture.
    QCOMPARE(QImageReader(f.photoFile(1)).size(), QSize(308, 308));
}

// A camera photo is decoded at the area's size to be shown, but the area holds the whole photo:
// saving the record unchanged stores it at its own size, not at the size it was shown at.
void TestEditor::largePhotoShownSmallKeptWhole() {
    Fixture f({coin(QStringLiteral("Uno")), coin(QStringLiteral("Due"))});
    QImage photo = solid(1600, 1200, Qt::red);
    // Left half red, right half blue, so both the scaled view and the stored file can be checked
    // by the colour on each side.
    QPainter(&photo).fillRect(800, 0, 800, 1200, Qt::blue);
    QVERIFY(ScriviFoto(f.folder.path(), QStringLiteral("Monete"), 2, photo));
    const auto red = [](QRgb c) { return qRed(c) > 230 && qBlue(c) < 24; };
    const auto blue = [](QRgb c) { return qRed(c) < 24 && qBlue(c) > 230; };

    f.click("cmdUltimo");
    auto* area = f.find<PictureView>("imgFoto");
    // Fitting 1600×1200 to the 308-pixel width gives 308 × 1200 / 1600 = 231 pixels of height,
    // centred at y 38.
    QCOMPARE(area->pictureRect(), QRect(0, 38, 308, 231));
    const QImage look = area->grab().toImage();
    // x 70 and x 240 fall on either side of the view's 154-pixel midline.
    QVERIFY(red(look.pixel(70, 150)));
    QVERIFY(blue(look.pixel(240, 150)));

    // photo() equals a full decode of the file, not the small view drawn in the area.
    QCOMPARE(f.editor.photo(), LeggiFoto(f.folder.path(), QStringLiteral("Monete"), 2, {}));
    f.click("cmdSalva");
    QCOMPARE(f.platform.notices.size(), 1);  // updated
    const QImage saved = LeggiFoto(f.folder.path(), QStringLiteral("Monete"), 2, {});
    // Saving unchanged keeps 1600×1200, and the colours stay on their sides at x 400 and x 1200.
    QCOMPARE(saved.size(), QSize(1600, 1200));
    QVERIFY(red(saved.pixel(400, 600)));
    QVERIFY(blue(saved.pixel(1200, 600)));
}

void TestEditor::zoomFillsScreen() {
    TestFolder folder;
    FakePlatform platform(folder.path());
    // The scripted screen size is 1920×1080.
    platform.screen = QSize(1920, 1080);
    TfrmZoom zoom(platform, solid(308, 308, Qt::yellow));
    QCOMPARE(zoom.windowTitle(),
             QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    zoom.show();
    auto* picture = zoom.findChild<PictureView*>(QStringLiteral("imgFoto"));
    auto* panel = zoom.findChild<QWidget*>(QStringLiteral("panFoto"));
    // The panel is 60 pixels narrower and 90 pixels lower than the screen.
    QCOMPARE(panel->size(), QSize(1860, 990));
    QCOMPARE(picture->size(), QSize(1860, 990));
    // The 308-square photo is scaled to the 990-pixel height and centred: x = (1860 − 990) / 2 =
    // 435.
    QCOMPARE(picture->pictureRect(), QRect(435, 0, 990, 990));
    QTest::mouseClick(picture, Qt::LeftButton);
    QVERIFY(!zoom.isVisible());
    QCOMPARE(zoom.result(), int(QDialog::Accepted));
}

void TestEditor::zoomButtonShowsPhotoModally() {
    Fixture f;
    const QImage photo = solid(30, 20, Qt::darkGreen);
    f.editor.setPhoto(photo);
    QImage shown;
    // The callback runs once the zoom screen is shown as modal. It records the image and clicks
    // it, which closes the screen so the button click can return.
    onNextModal([&](QWidget* modal) {
        auto* picture = modal->findChild<PictureView*>(QStringLiteral("imgFoto"));
        QVERIFY(qobject_cast<TfrmZoom*>(modal));
        QVERIFY(picture);
        shown = picture->image();
        QTest::mouseClick(picture, Qt::LeftButton);
    });
    f.click("btnZoomFoto");  // returns once the click has closed the zoom screen
    QCOMPARE(shown, photo);
    QVERIFY(f.editor.findChild<TfrmZoom*>() == nullptr);  // destroyed after closing
}

void TestEditor::helpButtonShowsTheEditorTopic() {
    Fixture f;
    QString title;
    QString body;
    onNextModal([&](QWidget* modal) {
        QCOMPARE(modal->parentWidget(), &f.editor);
        title = modal->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
        body = modal->findChild<QTextEdit*>(QStringLiteral("txtGuida"))->toPlainText();
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnChiudi")),
                          Qt::LeftButton);
    });
    f.click("cmdGuida");
    QCOMPARE(title, QStringLiteral("App Catalogo numismatico."));
    // The help body has 11 paragraphs separated by blank lines.
    QCOMPARE(body.split(QStringLiteral("\n\n")).size(), 11);
    QVERIFY(f.editor.findChild<TfrmGuida*>() == nullptr);
}

void TestEditor::buttonsOpenTheirScreens_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("mode");
    // The mode column is "euro_01" for the three screens that expose modalita() and empty for the
    // rest, which are not read.
    QTest::newRow("search") << "cmdTrova"
                            << "frmTrovaEuro_01"
                            << "euro_01";
    QTest::newRow("attachments") << "cmdFile"
                                 << "frmAllegaCartella"
                                 << "euro_01";
    QTest::newRow("webcam") << "btnWebcam"
                            << "frmWebCam"
                            << "euro_01";
    QTest::newRow("export") << "cmdEsporta"
                            << "frmExpEuro_01"
                            << "";
    QTest::newRow("want list") << "cmdMancolista"
                               << "frmMancolista_Euro_01"
                               << "";
    QTest::newRow("slide show") << "cmdSlideshow"
                                << "frmSlideshow_Euro_01"
                                << "";
    QTest::newRow("card preview") << "cmdAnteprima"
                                  << "frmAnteprimaEuro_01"
                                  << "";
    QTest::newRow("card print") << "cmdStampa"
                                << "frmStampaEuro_01"
                                << "";
}

void TestEditor::buttonsOpenTheirScreens() {
    QFETCH(QString, button);
    QFETCH(QString, screen);
    QFETCH(QString, mode);
    Fixture f;
    QString opened;
    QString openedMode;
    onNextModal([&](QWidget* modal) {
        QCOMPARE(modal->parentWidget(), &f.editor);
        QVERIFY(modal->isModal());
        opened = modal->objectName();
        // Only these three screen types are asked for their mode, so openedMode stays empty for
        // the others.
        if (auto* search = qobject_cast<TfrmTrovaEuro_01*>(modal)) {
            openedMode = search->modalita();
        } else if (auto* attachments = qobject_cast<TfrmAllegaCartella*>(modal)) {
            openedMode = attachments->modalita();
        } else if (auto* webcam = qobject_cast<TfrmWebCam*>(modal)) {
            openedMode = webcam->modalita();
        }
    });
    f.click(qPrintable(button));
    QCOMPARE(opened, screen);
    QCOMPARE(openedMode, mode);
    // Each opening is a fresh screen, destroyed once closed.
    QTRY_VERIFY(f.editor.findChildren<QDialog*>().isEmpty());
}

namespace {

// What a command leaves behind that a person can see: notices, the modal screen it opened, the
// record position, the keyboard focus, the description and the unsaved-changes mark.
struct Outcome {
    // Notices are stored as kind number plus text, so both are compared together.
    QStringList notices;
    QString modal;
    QString position;
    QString focus;
    QString description;
    bool marked = false;
    // The defaulted comparison checks every field, so any visible difference makes two outcomes
    // unequal.
    bool operator==(const Outcome&) const = default;
};

// Readable form of an Outcome for QVERIFY2 failure messages.
QString describe(const Outcome& o) {
    return QStringLiteral("notices=[%1] modal=%2 position=%3 focus=%4 description=%5 marked=%6")
        .arg(o.notices.join(QLatin1Char('|')), o.modal, o.position, o.focus, o.description)
        .arg(o.marked);
}

// Record 2 of three on screen, the focus in the named input; then the action.
Outcome runCommand(const QString& focus, bool opensScreen,
                   const std::function<void(Fixture&)>& act) {
    Fixture f(
        {coin(QStringLiteral("Uno")), coin(QStringLiteral("Due")), coin(QStringLiteral("Tre"))});
    // QVERIFY returns from the function it is in. Wrapping it in a void lambda lets it compile
    // inside a function returning Outcome, and a failure stops only the lambda.
    [&] { QVERIFY(QTest::qWaitForWindowActive(&f.editor)); }();
    // From a new record, two Next clicks show record 1 and then record 2.
    f.click("cmdAvanti");
    f.click("cmdAvanti");
    f.find(qPrintable(focus))->setFocus();
    Outcome outcome;
    // A screen opened by the command is closed as soon as it shows, so act returns, and its object
    // name is recorded.
    if (opensScreen) {
        onNextModal([&](QWidget* modal) {
            outcome.modal = modal->objectName();
            modal->close();
        });
    }
    act(f);
    // A short wait lets events posted by the command run before the outcome is read.
    QTest::qWait(20);
    for (const RecordedNotice& notice : f.platform.notices) {
        outcome.notices << QString::number(int(notice.kind)) + notice.text;
    }
    outcome.position = f.position();
    outcome.focus =
        QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    outcome.description = f.text("txtDescrizione");
    outcome.marked = f.find<PictureButton>("cmdSalva")->isMarked();
    return outcome;
}

}  // namespace

void TestEditor::shortcutsDoWhatTheirButtonsDo_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("opensScreen");
    // The focus is either a plain input or a list field. The list rows check that the key reaches
    // the editor from a combo whose popup is shut.
    const QString text = QStringLiteral("txtCodice");
    const QString list = QStringLiteral("txtMateriale");
    QTest::newRow("new") << "cmdNuovo" << QKeySequence(Qt::CTRL | Qt::Key_N) << text << false;
    QTest::newRow("duplicate") << "cmdDuplica" << QKeySequence(Qt::CTRL | Qt::Key_D) << text
                               << false;
    QTest::newRow("save") << "cmdSalva" << QKeySequence(Qt::CTRL | Qt::Key_S) << text << false;
    QTest::newRow("find") << "cmdTrova" << QKeySequence(Qt::CTRL | Qt::Key_F) << text << true;
    QTest::newRow("print") << "cmdStampa" << QKeySequence(Qt::CTRL | Qt::Key_P) << text << true;
    QTest::newRow("export") << "cmdEsporta" << QKeySequence(Qt::CTRL | Qt::Key_E) << text << true;
    QTest::newRow("previous") << "cmdIndietro" << QKeySequence(Qt::Key_PageUp) << text << false;
    QTest::newRow("next") << "cmdAvanti" << QKeySequence(Qt::Key_PageDown) << text << false;
    QTest::newRow("next, in a closed list")
        << "cmdAvanti" << QKeySequence(Qt::Key_PageDown) << list << false;
    QTest::newRow("first") << "cmdPrimo" << QKeySequence(Qt::CTRL | Qt::Key_Home) << text << false;
    QTest::newRow("last") << "cmdUltimo" << QKeySequence(Qt::CTRL | Qt::Key_End) << text << false;
    QTest::newRow("last, in a list")
        << "cmdUltimo" << QKeySequence(Qt::CTRL | Qt::Key_End) << list << false;
    QTest::newRow("help") << "cmdGuida" << QKeySequence(Qt::Key_F1) << text << true;
}

void TestEditor::shortcutsDoWhatTheirButtonsDo() {
    QFETCH(QString, button);
    QFETCH(QKeySequence, key);
    QFETCH(QString, focus);
    QFETCH(bool, opensScreen);
    // Three separate fixtures: untouched records the state with no command, clicked the button's
    // effect, and pressed the key's effect.
    const Outcome untouched = runCommand(focus, false, [](Fixture&) {});
    const Outcome clicked =
        runCommand(focus, opensScreen, [&](Fixture& f) { f.click(qPrintable(button)); });
    const Outcome pressed = runCommand(focus, opensScreen, [&](Fixture&) {
        QTest::keySequence(QApplication::focusWidget(), key);
    });
    // The click must change something visible, otherwise the equality check below would prove
    // nothing about the key.
    QVERIFY2(!(clicked == untouched), qPrintable(describe(clicked)));
    QVERIFY2(pressed == clicked, qPrintable(describe(pressed) + " / " + describe(clicked)));
}

void TestEditor::pageKeysStayWithAnOpenList() {
    Fixture f(
        {coin(QStringLiteral("Uno")), coin(QStringLiteral("Due")), coin(QStringLiteral("Tre"))});
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));
    f.click("cmdAvanti");
    auto* materiale = f.find<QComboBox>("txtMateriale");
    materiale->setFocus();
    // With the popup open, page keys belong to the list.
    materiale->showPopup();
    QAbstractItemView* list = materiale->view();
    QTRY_VERIFY(list->isVisible());
    list->setCurrentIndex(materiale->model()->index(0, 0));
    // PageDown moves the list's current row while the record position stays at 1.
    QTest::keyClick(list, Qt::Key_PageDown);
    QVERIFY(list->currentIndex().row() > 0);      // the list moved
    QCOMPARE(f.position(), QStringLiteral("1"));  // the record did not
    QTest::keyClick(list, Qt::Key_Escape);        // closes the list only
    QTRY_VERIFY(!list->isVisible());
    // Escape closed the list without choosing an item, so the empty material of the record
    // remains.
    QCOMPARE(materiale->currentText(), QString());
    QTest::keyClick(materiale, Qt::Key_Escape);  // the editor itself ignores it
    QVERIFY(f.editor.isVisible());
    // With the popup closed, PageDown reaches the editor and shows the next record.
    QTest::keyClick(materiale, Qt::Key_PageDown);  // closed again: the next record
    QCOMPARE(f.position(), QStringLiteral("2"));
}

void TestEditor::escapeOnTheScreensOfTheEditor_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("leaves");
    // Escape does what the screen's close or cancel button does...
    QTest::newRow("help") << "cmdGuida" << true;
    QTest::newRow("want list") << "cmdMancolista" << true;
    QTest::newRow("export") << "cmdEsporta" << true;
    QTest::newRow("card preview") << "cmdAnteprima" << true;
    QTest::newRow("card print") << "cmdStampa" << true;
    QTest::newRow("zoom") << "btnZoomFoto" << true;
    QTest::newRow("slide show") << "cmdSlideshow" << true;
    // ...except where only the screen's own buttons leave it; there the frame cannot either.
    QTest::newRow("search") << "cmdTrova" << false;
    QTest::newRow("attachments") << "cmdFile" << false;
    QTest::newRow("webcam") << "btnWebcam" << false;
}

void TestEditor::escapeOnTheScreensOfTheEditor() {
    QFETCH(QString, button);
    QFETCH(bool, leaves);
    Fixture f;
    bool reached = false;
    bool leftByEscape = false;
    bool leftByFrame = false;
    onNextModal([&](QWidget* modal) {
        reached = true;
        QTest::qWait(20);
        // Escape goes to the screen's focused child, or to the screen itself when nothing in it
        // has focus.
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(target, Qt::Key_Escape);
        leftByEscape = !modal->isVisible();
        if (!leftByEscape) {
            // When Escape did not close the screen, a close event is sent to its window as the
            // frame would send it, and the test requires that to be refused as well.
            QCloseEvent close;  // as the window frame asks
            QCoreApplication::sendEvent(modal->windowHandle(), &close);
            QCoreApplication::processEvents();
            leftByFrame = !modal->isVisible();
        }
    });
    f.click(qPrintable(button));
    QVERIFY(reached);
    QCOMPARE(leftByEscape, leaves);
    // leftByFrame must be false in every row; in the rows where Escape leaves, the frame is never
    // tried.
    QVERIFY(!leftByFrame);
    QVERIFY(f.editor.isVisible());
}

void TestEditor::panelScrollsOnlyWhenTooLarge() {
    Fixture f;
    QWidget* panel = f.find("panContainer");
    QCOMPARE(panel->parentWidget(), &f.editor);
    // At 1200×800 the panel sits directly in the editor with no scroll area.
    QVERIFY(f.editor.findChild<QScrollArea*>() == nullptr);
    f.find("txtNote")->setFocus();

    // A height of 640 is less than the panel's 692, so a scroll area is created around it.
    f.editor.resize(1280, 640);  // a laptop at 150 %: too low
    auto* scroller = f.editor.findChild<QScrollArea*>();
    QVERIFY(scroller);
    QCOMPARE(scroller->widget(), panel);
    // The scroll area fills the editor, and the panel keeps its fixed 996×692 size inside it.
    QCOMPARE(scroller->geometry(), f.editor.rect());
    QCOMPARE(panel->size(), QSize(996, 692));
    // The input keeps its place in the panel, at y = 404 + 2 × 54 + 16 = 528.
    QCOMPARE(f.find("txtNote")->geometry(), QRect(22, 404 + 2 * 54 + 16, 694, 26));
    QVERIFY(panel->isVisible());
    // Focus stays in txtNote while the panel moves into the scroll area.
    QCOMPARE(QApplication::focusWidget(), f.find("txtNote"));
    // The status line at the bottom can be scrolled to.
    scroller->ensureWidgetVisible(f.find("panInfo"));
    QVERIFY(!f.find("panInfo")->visibleRegion().isEmpty());

    f.editor.resize(1200, 800);  // fits again: back as before
    QVERIFY(f.editor.findChild<QScrollArea*>() == nullptr);
    QCOMPARE(panel->parentWidget(), &f.editor);
    // Back in the editor, the panel is centred: (1200 − 996) / 2 = 102 and (800 − 692) / 2 = 54.
    QCOMPARE(panel->pos(), QPoint((1200 - 996) / 2, (800 - 692) / 2));
    QVERIFY(panel->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.find("txtNote"));
}

void TestEditor::fixedDialogScrollsOnlyWhenTooLarge_data() {
    QTest::addColumn<QSize>("available");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("large screen") << QSize(1920, 1040) << false;
    // 686×612 minus the 16×40 taken off for the frame is exactly 670×572, so this row still fits
    // without scrolling.
    QTest::newRow("just enough") << QSize(670 + 16, 572 + 40) << false;
    // 560 − 40 = 520 is lower than 572, so the dialog scrolls.
    QTest::newRow("too low") << QSize(1280, 560) << true;
    // 600 − 16 = 584 is narrower than 670, so the dialog scrolls.
    QTest::newRow("too narrow") << QSize(600, 1000) << true;
}

void TestEditor::fixedDialogScrollsOnlyWhenTooLarge() {
    QFETCH(QSize, available);
    QFETCH(bool, scrolls);
    Fixture f;
    f.platform.available = available;
    QSize client;
    bool scroller = false;
    QSize panel;
    onNextModal([&](QWidget* modal) {
        client = modal->size();
        scroller = modal->findChild<QScrollArea*>() != nullptr;
        panel = modal->findChild<QWidget*>(QStringLiteral("panContainer"))->size();
    });
    f.click("cmdGuida");
    QCOMPARE(scroller, scrolls);
    QCOMPARE(panel, QSize(642, 540));
    // The client area is 670×572 clipped to the available size minus 16×40. The panel stays
    // 642×540 in every row.
    QCOMPARE(client, QSize(670, 572).boundedTo(available - QSize(16, 40)));
}

void TestEditor::shownRecordShowsTextBeginnings() {
    TSchedaMoneta full;
    for (int k = 0; k < kFreeTextFields; ++k) {
        // Each field is filled to its capacity: "Inizio " is 7 characters, followed by capacity −
        // 7 x's.
        setFieldText(full, k, QStringLiteral("Inizio ") + QString(kFields[k].capacity - 7, u'x'));
    }
    Fixture f({full});
    f.find("txtNote")->setFocus();  // the focused input too
    f.click("cmdPrimo");
    for (int k = 0; k < kFreeTextFields; ++k) {
        QVERIFY(f.editor.input(k)->text().startsWith(QStringLiteral("Inizio ")));
        // The cursor at 0 keeps the start of each long text in view, including in the input that
        // has focus.
        QCOMPARE(f.editor.input(k)->cursorPosition(), 0);
    }
}

void TestEditor::droppedPictureFile_data() {
    QTest::addColumn<bool>("picture");
    QTest::newRow("a photo") << true;
    QTest::newRow("not a picture") << false;
}

void TestEditor::droppedPictureFile() {
    QFETCH(bool, picture);
    Fixture f({coin(QStringLiteral("Uno"))});
    f.click("cmdPrimo");
    const QString path = f.folder.file(QStringLiteral("trascinata.jpg"));
    if (picture) {
        QVERIFY(solid(640, 480, Qt::darkRed).save(path, "JPG"));
    } else {
        writeBytes(path, "non è una foto");
    }
    // A different photo is set first, so the non-picture row proves it is replaced by the
    // placeholder.
    f.editor.setPhoto(solid(8, 8, Qt::blue));
    auto* area = f.find<PictureView>("imgFoto");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint spot = area->rect().center();
    // A synthetic drag enter and drop onto the area's centre. Both are accepted even for a file
    // that is not a picture.
    QDragEnterEvent enter(spot, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(spot, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &drop);
    QVERIFY(drop.isAccepted());
    if (picture) {
        QCOMPARE(f.editor.photo().size(), QSize(640, 480));
    } else {
        QCOMPARE(f.editor.photo(), f.editor.placeholder());
    }
    QVERIFY(f.platform.notices.isEmpty());
    QVERIFY(!QFile::exists(f.photoFile(1)));  // nothing stored before Save
    // The change is marked although nothing was stored.
    QVERIFY(f.editor.hasUnsavedChanges());
}

void TestEditor::pastedPicture() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));
    auto* area = f.find<PictureView>("imgFoto");
    const QImage copied = solid(320, 200, Qt::darkMagenta);
    QGuiApplication::clipboard()->setImage(copied);
    // Clicking the area gives it focus, so Paste goes to the photo and not to an input.
    QTest::mouseClick(area, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), area);
    QTest::keySequence(area, QKeySequence::Paste);
    QCOMPARE(f.editor.photo().size(), copied.size());
    QCOMPARE(f.editor.photo().pixelColor(5, 5), QColor(Qt::darkMagenta));
    QVERIFY(f.editor.hasUnsavedChanges());
    // Pasting text into an input is still plain pasting.
    QGuiApplication::clipboard()->setText(QStringLiteral("Roma"));
    f.find("txtNazione")->setFocus();
    QTest::keySequence(f.find("txtNazione"), QKeySequence::Paste);
    QCOMPARE(f.text("txtNazione"), QStringLiteral("Roma"));
    QCOMPARE(f.editor.photo().size(), copied.size());
}

void TestEditor::unsavedChangesMark_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("marked");
    const auto row = [](const char* name, const char* steps, bool marked) {
        // Steps are separated by spaces. The empty string gives a single empty step, which matches
        // no branch.
        QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1Char(' ')) << marked;
    };
    row("shown record", "", false);
    row("typing", "type", true);
    row("list item chosen", "choose", true);
    row("focus into a list field", "focus-list", false);
    row("check box", "check", true);
    row("photo loaded", "browse", true);
    row("photo removed", "remove", true);
    row("attachments changed", "attach-other", true);
    row("attachments applied unchanged", "attach-same", false);
    row("saved", "type save", false);
    // "blank" clears the description so the following Save is refused and the mark stays.
    row("save refused", "type blank save", true);
    row("save failed", "type fail-save", true);
    row("new", "type new", false);
    row("navigation", "type next", false);
    row("duplicate", "duplicate", true);
}

void TestEditor::unsavedChangesMark() {
    QFETCH(QStringList, steps);
    QFETCH(bool, marked);
    Fixture f({coin(QStringLiteral("Uno")), coin(QStringLiteral("Due"))});
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));
    f.click("cmdPrimo");
    f.find<QLineEdit>("txtNazione")->setText(QStringLiteral("Roma"));  // the program's own text
    // Together with the record's description and code, this makes all required fields present so
    // Save can pass.
    f.find<QLineEdit>("txtAnno")->setText(QStringLiteral("1"));
    const QString photo = f.folder.file(QStringLiteral("foto.jpg"));
    // The picture that the "browse" step answers the open dialog with.
    QVERIFY(solid(40, 30, Qt::gray).save(photo, "JPG"));
    for (const QString& step : steps) {
        if (step == QLatin1String("type")) {
            f.find("txtNote")->setFocus();
            QTest::keyClicks(f.find("txtNote"), QStringLiteral("rara"));
        } else if (step == QLatin1String("choose")) {
            auto* combo = f.find<QComboBox>("txtMateriale");
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);
            QVERIFY(!combo->currentText().isEmpty());
        } else if (step == QLatin1String("focus-list")) {
            f.find("txtRarita")->setFocus();
        } else if (step == QLatin1String("check")) {
            QTest::mouseClick(f.find("chkMancolista"), Qt::LeftButton, {}, QPoint(6, 13));
        } else if (step == QLatin1String("browse")) {
            f.platform.openAnswers = {photo};
            f.click("btnCaricaFoto");
        } else if (step == QLatin1String("remove")) {
            f.click("btnCancFoto");
        } else if (step == QLatin1String("attach-other")) {
            // attach-other changes the first entry. attach-same sets the same values back, which
            // must not set the mark.
            Allegati values = f.editor.attachments();
            values[0] = QStringLiteral("nuovo.pdf");
            f.editor.setAttachments(values);
        } else if (step == QLatin1String("attach-same")) {
            f.editor.setAttachments(f.editor.attachments());
        } else if (step == QLatin1String("save")) {
            f.click("cmdSalva");
        } else if (step == QLatin1String("blank")) {
            f.find<QLineEdit>("txtDescrizione")->clear();
        } else if (step == QLatin1String("fail-save")) {
            // The write fault lasts only for this click.
            InjectedFault fault(Fault::Write);
            f.click("cmdSalva");
        } else if (step == QLatin1String("new")) {
            f.click("cmdNuovo");
        } else if (step == QLatin1String("next")) {
            f.click("cmdAvanti");
        } else if (step == QLatin1String("duplicate")) {
            f.click("cmdDuplica");
        }
    }
    QCOMPARE(f.editor.hasUnsavedChanges(), marked);
    // The Save button's mark must agree with hasUnsavedChanges in every row.
    QCOMPARE(f.find<PictureButton>("cmdSalva")->isMarked(), marked);
}

QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
