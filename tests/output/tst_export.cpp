// The spreadsheet export: the file compared byte for byte with bytes written out here, the grid
// as the screen shows it, and the screen's questions, failures and hints driven through the
// scripted platform.

#include <QtTest>

#include <cstring>
#include <map>
#include <optional>

#include <QBuffer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

#include "Cp1252.h"
#include "ExpEuro_01.h"
#include "ExportWriter.h"
#include "FakePlatform.h"
#include "FakeRecordEditor.h"
#include "FileFaults.h"
#include "RecordEditor.h"
#include "Scheda.h"

namespace {

// clang-format off
#define HEADER_CELL(width, text) \
    "<td style=\"text-align: left; font-weight: bold;\" width=" width ">" text "</td>"

// The exact bytes every export must start with: Excel worksheet markup that declares windows-1252,
// then one bold header cell for each exported column. There are 26 headers, one for each cell that
// dataRow writes. Their order is the export's column order, with the want-list flag last. The
// whole head is one line, and its accented header is a single byte, matching the exportFile checks
// that no CR or LF appears.
const QByteArray kHead =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
    "<x:Name>Catalogo Monete</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
    "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
    "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str><tr>"
    HEADER_CELL("350", "Descrizione moneta")
    HEADER_CELL("200", "Codice moneta")
    HEADER_CELL("250", "Nazione")
    HEADER_CELL("200", "Anno di conio")
    HEADER_CELL("250", "Zecca")
    HEADER_CELL("250", "Periodo di circolazione")
    HEADER_CELL("200", "Tiratura")
    HEADER_CELL("250", "Tipologia")
    HEADER_CELL("250", "Materiale")
    HEADER_CELL("200", "Quotazione")
    HEADER_CELL("350", "Raffigurazione")
    HEADER_CELL("250", "Disegnatore")
    HEADER_CELL("250", "Catalogo")
    HEADER_CELL("250", "Luogo di conservazione")
    HEADER_CELL("250", "Colori")
    HEADER_CELL("250", "Contorno")
    HEADER_CELL("250", "Possessore")
    HEADER_CELL("250", "Dritto")
    HEADER_CELL("250", "Rovescio")
    HEADER_CELL("250", "Rarit\xE0")
    HEADER_CELL("250", "Stato di conservazione")
    HEADER_CELL("200", "Peso")
    HEADER_CELL("200", "Diametro")
    HEADER_CELL("200", "Spessore")
    HEADER_CELL("350", "Note")
    HEADER_CELL("120", "Mancolista")
    "</tr>";
#undef HEADER_CELL
// clang-format on

const QByteArray kTail = "</table></body></html>";

// The first question after the export button is clicked. It is compared as a whole string, so its
// CR LF breaks must match exactly.
const QString kAskExport = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
    "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
// Asked only after a successful write. A Yes answer makes the platform open the export file.
const QString kAskOpen = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di "
    "Excel?");
// Shown as a plain notice with only Ok whenever an export fails. It is compared exactly, and its
// breaks are not in the same order as the two questions' breaks.
const QString kFailed = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di "
    "Excel non sia già aperto.");
// Both questions must offer exactly these two buttons. The mask is the bitwise OR of the two enum
// values, compared with each notice's buttons.
constexpr NoticeButtons kYesNo = int(NoticeButton::Yes) | int(NoticeButton::No);

// One data row of 26 cells; cells not named are empty.
QByteArray dataRow(const std::map<int, QByteArray>& cells) {
    // Cells are numbered 1 to 26 in kHead's order, so key 1 is the description and key 26 is the
    // want-list flag. Values are inserted unchanged, so callers pass bytes that are already
    // escaped and encoded. Example: dataRow({{26, "No"}}) gives 25 empty styled cells followed by
    // one holding No.
    QByteArray row = "<tr>";
    for (int c = 1; c <= 26; ++c) {
        const auto cell = cells.find(c);
        row += "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
        row += cell == cells.end() ? QByteArray() : cell->second;
        row += "</td>";
    }
    return row + "</tr>";
}

// Only the description (field 0), the code (field 1) and the want-list flag are set, and every
// other field keeps its default. In the export, field k lands in column k + 1, while the flag
// lands in column 26.
TSchedaMoneta coin(const QString& description, const QString& code, const QString& flag) {
    TSchedaMoneta record;
    setFieldText(record, 0, description);
    setFieldText(record, 1, code);
    setFieldText(record, kWantListField, flag);
    return record;
}

// Stores bytes as they are, blanks and all, as another program might have left them.
void setRaw(TSchedaMoneta& record, int k, const QByteArray& bytes) {
    // Writes the field as the record stores it: the first byte holds the length and the text
    // follows. This skips whatever setFieldText would do, so untrimmed blanks, controls and raw
    // single bytes reach the file as given.
    auto* field = reinterpret_cast<std::uint8_t*>(&record) + kFields[std::size_t(k)].offset;
    field[0] = static_cast<std::uint8_t>(bytes.size());
    std::memcpy(field + 1, bytes.constData(), std::size_t(bytes.size()));
}

// Records are placed back to back as their in-memory images, sizeof each, with no header. An empty
// list gives an empty catalogue file.
QByteArray catalogueBytes(const QList<TSchedaMoneta>& records) {
    QByteArray bytes;
    for (const TSchedaMoneta& record : records) {
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate makes a rewrite of an existing path replace its content entirely, which
    // exportFailure relies on when it replaces the earlier export.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, so comparisons against real content still
    // fail on a missing file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder with catalogue "Monete" and the export screen shown on it.
struct Fixture {
    // Each fixture gets its own temporary folder, and both the catalogue and the export paths are
    // built inside it.
    TestFolder folder;
    // The platform's folder decides where the export is written. exportFailure points it at a
    // missing subfolder to make the write impossible.
    FakePlatform platform{folder.path()};
    FakeRecordEditor editor;
    QString catalogue = folder.file(QStringLiteral("Monete.num"));
    // The file the export button writes, the file the platform is asked to open, and the file
    // checked for earlier bytes after a failure.
    QString exportFile = folder.file(QStringLiteral("Archivio_Monete.xls"));
    // open() replaces this pointer, which destroys the previous screen before the next one reads
    // the catalogue.
    std::unique_ptr<TfrmExpEuro_01> screen;

    // By default an empty catalogue file is written before the screen opens. The first member of
    // editor.current is the catalogue path, the same one gridFilling sets through Percorso.
    explicit Fixture(const QByteArray& catalogueContent = {}, bool createCatalogue = true) {
        if (createCatalogue) {
            writeFile(catalogue, catalogueContent);
        }
        editor.current = {catalogue, QStringLiteral("Monete"), std::nullopt};
        open();
    }
    void open() {
        // A new screen reads the catalogue file again, so edits typed in the old grid are lost, as
        // changedCellIsExportedOnly checks.
        screen = std::make_unique<TfrmExpEuro_01>(platform, editor, nullptr);
        screen->show();
        // Waiting for exposure lets later mouse moves and clicks reach real widgets, so hints and
        // buttons react.
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    }
    template <typename T = QWidget>
    T* find(const char* name) const {
        return screen->findChild<T*>(QLatin1String(name));
    }
    QTableView* grid() const { return find<QTableView>("grdRecords"); }
    QString cell(int row, int column) const {
        // Reads the display text, as a user would see it in the grid.
        return grid()->model()->index(row, column).data().toString();
    }
};

}  // namespace

// The private slots run in declaration order, and each _data slot feeds rows to the slot of the
// same name. The groups are: the writer alone, the grid, the screen's questions and failures, and
// the screen's look and keys.
class TestExport : public QObject {
    Q_OBJECT

private slots:
    void exportFile_data();
    void exportFile();
    void writerReportsDeviceFailure();

    void gridColumns_data();
    void gridColumns();
    void gridShowsRecords();
    void gridFilling_data();
    void gridFilling();
    void changedCellIsExportedOnly();
    void shownIsWritten();

    void questions_data();
    void questions();
    void exportFailure_data();
    void exportFailure();

    void layout_data();
    void layout();
    void hints_data();
    void hints();
    void hintBlanking();
    void helpAndClose();
};

void TestExport::exportFile_data() {
    // The catalogue column holds raw file bytes. The rows column holds only the expected data
    // rows, because the test wraps them in kHead and kTail.
    QTest::addColumn<QByteArray>("catalogue");
    QTest::addColumn<QByteArray>("rows");

    // An empty catalogue still gives a complete file, with the head and the tail and nothing
    // between them.
    QTest::newRow("empty catalogue") << QByteArray() << QByteArray();

    // The middle record fills every field, so each lands in its own column, in order.
    TSchedaMoneta full = coin(QString(), QString(), QStringLiteral("Sì"));
    std::map<int, QByteArray> fullCells;
    // Each field's text names its expected column. Example: k = 4 stores "f5", which must appear
    // in the fifth cell. Fields 0 to 24 fill columns 1 to 25.
    for (int k = 0; k < 25; ++k) {
        const QByteArray text = "f" + QByteArray::number(k + 1);
        setFieldText(full, k, QString::fromLatin1(text));
        fullCells[k + 1] = text;
    }
    // The flag "Sì" must come out as the single byte shown, not as a multi-byte sequence.
    fullCells[26] = "S\xEC";
    setFieldText(full, 26, QStringLiteral("allegato.pdf"));  // attachments are not exported
    QTest::newRow("three records")
        << catalogueBytes(
               {coin(QStringLiteral("Moneta uno"), QStringLiteral("C-1"), QStringLiteral("No")),
                full,
                coin(QStringLiteral("Moneta tre"), QStringLiteral("C-3"), QStringLiteral("No"))})
        << dataRow({{1, "Moneta uno"}, {2, "C-1"}, {26, "No"}}) + dataRow(fullCells) +
               dataRow({{1, "Moneta tre"}, {2, "C-3"}, {26, "No"}});

    // The ampersand and both angle brackets must become entities. An entity already present is
    // escaped again, so "&amp;" is written as "&amp;amp;".
    TSchedaMoneta marks = coin(QStringLiteral("Tom & Jerry <b>1</b> > 2"), QStringLiteral("&amp;"),
                               QStringLiteral("No"));
    setFieldText(marks, 4, QStringLiteral("Zecca di Roma>"));  // only in the last eight bytes
    QTest::newRow("markup characters escaped")
        << catalogueBytes({marks})
        << dataRow({{1, "Tom &amp; Jerry &lt;b&gt;1&lt;/b&gt; &gt; 2"},
                    {2, "&amp;amp;"},
                    {5, "Zecca di Roma&gt;"},
                    {26, "No"}});

    // Letters outside ASCII, including the euro sign and the dash, must each become one byte of
    // the windows-1252 charset that kHead declares.
    TSchedaMoneta accents =
        coin(QStringLiteral("Città del Vaticano"), QStringLiteral("€ 2"), QStringLiteral("Sì"));
    // Field 24 is the last text column before the flag, so it lands in column 25.
    setFieldText(accents, 24, QStringLiteral("perché – più ò ù"));
    QTest::newRow("single-byte letters") << catalogueBytes({accents})
                                         << dataRow({{1, "Citt\xE0 del Vaticano"},
                                                     {2, "\x80 2"},
                                                     {25, "perch\xE9 \x96 pi\xF9 \xF2 \xF9"},
                                                     {26, "S\xEC"}});

    // Bytes left by another program: blanks and controls at the ends are trimmed, a line break
    // inside a cell must not break the single line, and a flag that is neither value passes.
    TSchedaMoneta raw;
    // The leading spaces and tab and the trailing space and CR LF are all trimmed, leaving only
    // the words.
    setRaw(raw, 0, "  \t Zecca di Roma \r\n");
    // The inner CR LF is kept but written as the character references &#13;&#10;, so the file
    // stays one line.
    setRaw(raw, 4, "riga\r\nnuova");
    // A flag that is neither value is exported exactly as stored.
    setRaw(raw, kWantListField, "X");
    QTest::newRow("stored blanks and breaks")
        << catalogueBytes({raw})
        << dataRow({{1, "Zecca di Roma"}, {5, "riga&#13;&#10;nuova"}, {26, "X"}});
}

// Works without the screen or the platform: the grid loads the file and the writer fills an
// in-memory buffer, so only the bytes are checked.
void TestExport::exportFile() {
    QFETCH(QByteArray, catalogue);
    QFETCH(QByteArray, rows);
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Monete.num"));
    writeFile(path, catalogue);
    ExportGrid grid;
    // load returns true only when every record was read, and shownIsWritten checks the false case.
    QVERIFY(grid.load(path));
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    writeExport(grid, buffer);
    const QByteArray written = buffer.data();
    QCOMPARE(written, kHead + rows + kTail);
    // No raw line break may appear anywhere, head included. Cell breaks must already be
    // references.
    QVERIFY(!written.contains('\r'));
    QVERIFY(!written.contains('\n'));
}

// A grid with no rows still makes the writer write kHead, so the read-only buffer's refusal must
// surface as ExportError instead of being ignored.
void TestExport::writerReportsDeviceFailure() {
    ExportGrid grid;
    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QVERIFY_THROWS_EXCEPTION(ExportError, writeExport(grid, readOnly));
}

// There are 27 entries: the row-number column "N." first, then the 26 exported columns in kHead's
// order. The widths are the grid's pixel sizes, which differ from the widths in the export's
// header cells.
void TestExport::gridColumns_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("editable");
    const struct {
        const char* header;
        int width;
        bool editable;
    } columns[] = {
        {"N.", 60, false},
        {"Descrizione moneta", 250, false},
        {"Codice moneta", 180, false},
        {"Nazione", 200, false},
        {"Anno di conio", 150, false},
        {"Zecca", 200, false},
        {"Periodo di circolazione", 200, false},
        {"Tiratura", 180, true},
        {"Tipologia", 200, false},
        {"Materiale", 200, false},
        {"Quotazione", 180, false},
        {"Raffigurazione", 250, true},
        {"Disegnatore", 200, true},
        {"Catalogo", 200, true},
        {"Luogo di conservazione", 200, true},
        {"Colori", 200, false},
        {"Contorno", 200, true},
        {"Possessore", 200, true},
        {"Dritto", 200, true},
        {"Rovescio", 200, true},
        {"Rarità", 200, true},
        {"Stato di conservazione", 200, true},
        {"Peso", 180, true},
        {"Diametro", 180, true},
        {"Spessore", 180, true},
        {"Note", 300, true},
        {"Mancolista", 120, false},
    };
    // Each row is named with its index and header so that a failure points at the column.
    int c = 0;
    for (const auto& column : columns) {
        QTest::addRow("%d %s", c, column.header)
            << c << QString::fromUtf8(column.header) << column.width << column.editable;
        ++c;
    }
}

void TestExport::gridColumns() {
    QFETCH(int, column);
    QFETCH(QString, header);
    QFETCH(int, width);
    QFETCH(bool, editable);
    // One record gives row 0, so flags and setData can be checked on a real cell.
    Fixture f(catalogueBytes(
        {coin(QStringLiteral("Asse"), QStringLiteral("A-1"), QStringLiteral("No"))}));
    QAbstractItemModel* model = f.grid()->model();
    QCOMPARE(model->columnCount(), 27);
    QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), header);
    QCOMPARE(f.grid()->horizontalHeader()->sectionSize(column), width);
    const QModelIndex index = model->index(0, column);
    QCOMPARE(bool(model->flags(index) & Qt::ItemIsEditable), editable);
    // Typing changes an editable cell and nothing else.
    const QString before = index.data().toString();
    // setData must refuse a read-only column and return false, leaving the old text. An editable
    // column returns true and shows the new text.
    QCOMPARE(model->setData(index, QStringLiteral("nuovo")), editable);
    QCOMPARE(index.data().toString(), editable ? QStringLiteral("nuovo") : before);
}

void TestExport::gridShowsRecords() {
    TSchedaMoneta second =
        coin(QStringLiteral("Denaro"), QStringLiteral("D-2"), QStringLiteral("Sì"));
    // Padded and stored as a raw single byte, this field must show trimmed and decoded as "Città"
    // in column 3.
    setRaw(second, 2, " Citt\xE0 ");
    Fixture f(catalogueBytes(
        {coin(QStringLiteral("Asse"), QStringLiteral("A-1"), QStringLiteral("No")), second,
         coin(QStringLiteral("Follis"), QStringLiteral("F-3"), QStringLiteral("No"))}));
    QCOMPARE(f.grid()->model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // Column 0 numbers the rows from 1 and is not taken from any field.
        QCOMPARE(f.cell(row, 0), QString::number(row + 1));
    }
    QCOMPARE(f.cell(1, 1), QStringLiteral("Denaro"));
    QCOMPARE(f.cell(1, 2), QStringLiteral("D-2"));
    QCOMPARE(f.cell(1, 3), QStringLiteral("Città"));
    QCOMPARE(f.cell(1, 26), QStringLiteral("Sì"));
    QCOMPARE(f.cell(2, 26), QStringLiteral("No"));
    // Rows have a fixed height of 21 pixels.
    QCOMPARE(f.grid()->verticalHeader()->sectionSize(2), 21);
    QVERIFY(f.grid()->alternatingRowColors());
    // Filling a valid catalogue raises no notice.
    QVERIFY(f.platform.notices.isEmpty());
}

void TestExport::gridFilling_data() {
    // The kind column selects the setup: 0 leaves the path absent, 1 appends a partial record, and
    // 2 puts a folder in the file's place. The rows column is the expected row count.
    QTest::addColumn<int>("kind");  // 0 missing file, 1 trailing partial record, 2 unreadable
    QTest::addColumn<int>("rows");
    QTest::newRow("missing file is created empty") << 0 << 0;
    QTest::newRow("trailing bytes ignored") << 1 << 2;
    QTest::newRow("access failure is silent") << 2 << 0;
}

void TestExport::gridFilling() {
    QFETCH(int, kind);
    QFETCH(int, rows);
    const TSchedaMoneta one =
        coin(QStringLiteral("Asse"), QStringLiteral("A-1"), QStringLiteral("No"));
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Monete.num"));
    if (kind == 1) {
        // The 52 stray bytes after two whole records do not form a row, so 2 rows are expected.
        writeFile(path, catalogueBytes({one, one}) + QByteArray(52, 'x'));
    } else if (kind == 2) {
        QVERIFY(QDir().mkdir(path));  // a folder where the file should be
    }
    FakePlatform platform(folder.path());
    FakeRecordEditor editor;
    // Only the path is set here, unlike Fixture, which also sets the name.
    editor.current.Percorso = path;
    TfrmExpEuro_01 screen(platform, editor, nullptr);
    screen.show();
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("grdRecords"));
    QCOMPARE(grid->model()->rowCount(), rows);
    // None of the three cases may show a notice: a missing file is created, stray bytes are
    // ignored, and a read failure gives no rows.
    QVERIFY(platform.notices.isEmpty());
    if (kind == 0) {
        // A missing catalogue is created as an empty regular file.
        QCOMPARE(QFileInfo(path).size(), 0);
        QVERIFY(QFileInfo(path).isFile());
    }
    if (kind == 1) {
        // Row numbering is unaffected by the stray tail: the second row is numbered 2.
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("2"));
    }
}

void TestExport::changedCellIsExportedOnly() {
    // The stored bytes are kept so the test can prove the catalogue file is not touched by the
    // export.
    const QByteArray stored = catalogueBytes(
        {coin(QStringLiteral("Asse"), QStringLiteral("A-1"), QStringLiteral("No")),
         coin(QStringLiteral("Follis"), QStringLiteral("F-2"), QStringLiteral("No"))});
    Fixture f(stored);
    QTableView* grid = f.grid();
    // The mintage of row 2 is being typed when the export button is clicked: it still counts.
    const QModelIndex tiratura = grid->model()->index(1, 7);
    grid->setCurrentIndex(tiratura);
    // The line editor is still open when the button is clicked, so the export has to commit the
    // typed text first.
    grid->edit(tiratura);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // Blanks around the text and an ampersand check that typed text is trimmed, escaped and
    // encoded like stored text. It becomes "5000 &amp; pi" followed by one byte.
    editor->setText(QStringLiteral("  5000 & più "));
    // Yes to exporting, then No to opening the file.
    f.platform.answers = {NoticeButton::Yes, NoticeButton::No};
    QTest::mouseClick(f.find("cmdEsporta"), Qt::LeftButton);
    QCOMPARE(fileBytes(f.exportFile),
             kHead + dataRow({{1, "Asse"}, {2, "A-1"}, {26, "No"}}) +
                 dataRow({{1, "Follis"}, {2, "F-2"}, {7, "5000 &amp; pi\xF9"}, {26, "No"}}) +
                 kTail);
    // The grid keeps the text untrimmed. Only the file sees the cleaned form.
    QCOMPARE(f.cell(1, 7), QStringLiteral("  5000 & più "));
    // Typed cells change neither the catalogue file nor the record editor.
    QCOMPARE(fileBytes(f.catalogue), stored);
    QCOMPARE(f.editor.writes, 0);
    // A new opening shows the stored text again.
    f.screen->close();
    f.open();
    // The stored mintage of that record is empty, so a reopened screen shows an empty cell.
    QCOMPARE(f.cell(1, 7), QString());
}

// The grid reads cells as they are shown and the export reads the catalogue again: both must
// give the same text, past the blocks the grid keeps, with typed cells and after a read failure.
void TestExport::shownIsWritten() {
    // There are 300 records, and the read fails at record 201, so both the rows read and the rows
    // never read are covered.
    constexpr int kRecords = 300;  // more than the grid keeps at once
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Monete.num"));
    QList<TSchedaMoneta> stored;
    for (int n = 1; n <= kRecords; ++n) {
        TSchedaMoneta record = coin(QStringLiteral("Moneta %1").arg(n),
                                    QStringLiteral("C-%1").arg(n), QStringLiteral("No"));
        // Field 7 shows in grid column 8. The padding and tab must be trimmed to "tipo n".
        setRaw(record, 7, " tipo " + QByteArray::number(n) + "\t");
        stored << record;
    }
    writeFile(path, catalogueBytes(stored));
    ExportGrid grid;
    diskio::failAt(diskio::Step::Read, 201);  // filling stops at record 201
    // load reports the failure by returning false, yet the grid still has one row per record in
    // the file.
    QVERIFY(!grid.load(path));
    diskio::clearFaults();
    QCOMPARE(grid.rowCount(), kRecords);
    const auto cell = [&](int row, int column) {
        return grid.index(row, column).data().toString();
    };
    QCOMPARE(cell(199, 0), QStringLiteral("200"));
    QCOMPARE(cell(199, 8), QStringLiteral("tipo 200"));
    // Index 200 is record 201, where reading stopped, so its cells, even the row number, are
    // empty.
    QCOMPARE(cell(200, 0), QString());
    QCOMPARE(cell(200, 1), QString());
    // Edits go into the first row, a middle row and a row that was never read, and the unread row
    // must still accept one.
    QVERIFY(grid.setData(grid.index(0, 7), QStringLiteral("  primo  ")));
    QVERIFY(grid.setData(grid.index(150, 25), QStringLiteral("centocinquanta")));
    QVERIFY(grid.setData(grid.index(250, 11), QStringLiteral("dopo")));
    QCOMPARE(cell(250, 11), QStringLiteral("dopo"));

    // What is shown, from the last row up, so every block is read again.
    QList<QByteArray> rows(kRecords);
    for (int row = kRecords - 1; row >= 0; --row) {
        std::map<int, QByteArray> cells;
        for (int column = 1; column <= 26; ++column) {
            // The expected cells are built from the grid's shown text with the same control
            // trimming and single-byte encoding, so the file has to match what the grid shows.
            cells[column] = Cp1252::encode(trimControl(cell(row, column)));
        }
        rows[row] = dataRow(cells);
    }
    const QString exported = folder.file(QStringLiteral("Archivio_Monete.xls"));
    saveExport(grid, exported);
    const QByteArray written = fileBytes(exported);
    QCOMPARE(written, kHead + rows.join() + kTail);
    // Row 0's edit must come out trimmed, next to its stored fields.
    QVERIFY(written.contains(
        dataRow({{1, "Moneta 1"}, {2, "C-1"}, {7, "primo"}, {8, "tipo 1"}, {26, "No"}})));
    // Row 250 was never read, so its row holds only the typed cell and every other cell is empty.
    QVERIFY(written.contains(dataRow({{11, "dopo"}})));

    // Records shown have gone from the file: the export fails and keeps the earlier file.
    QVERIFY(QFile::resize(path, qint64(100) * kRecordSize));
    const QStringList before = filesIn(folder.path());
    QVERIFY_THROWS_EXCEPTION(ExportError, saveExport(grid, exported));
    QCOMPARE(fileBytes(exported), written);
    // The folder listing before and after must match, so no partial or temporary file is left
    // beside the export.
    QCOMPARE(filesIn(folder.path()), before);
}

void TestExport::questions_data() {
    // The answers are given to the platform in order, one per question asked. The remaining
    // columns are the expected question count, whether the file was replaced, and whether it was
    // opened.
    QTest::addColumn<QList<NoticeButton>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("opened");
    using B = NoticeButton;
    QTest::newRow("no to export") << QList<B>{B::No} << 1 << false << false;
    QTest::newRow("no to opening") << QList<B>{B::Yes, B::No} << 2 << true << false;
    QTest::newRow("yes to both") << QList<B>{B::Yes, B::Yes} << 2 << true << true;
}

void TestExport::questions() {
    QFETCH(QList<NoticeButton>, answers);
    QFETCH(int, questions);
    QFETCH(bool, written);
    QFETCH(bool, opened);
    Fixture f(catalogueBytes(
        {coin(QStringLiteral("Asse"), QStringLiteral("A-1"), QStringLiteral("Sì"))}));
    // Pre-existing content shows whether a No answer leaves the file alone.
    const QByteArray old = "esportazione precedente";
    writeFile(f.exportFile, old);
    // A file kept private stays private when it is replaced.
    constexpr auto kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The earlier export is limited to its owner. Checking the permissions afterwards proves that
    // the replacement keeps this limit.
    QVERIFY(QFile::setPermissions(f.exportFile, kPrivate));
    f.platform.answers = answers;
    QTest::mouseClick(f.find("cmdEsporta"), Qt::LeftButton);

    QCOMPARE(f.platform.notices.size(), questions);
    QCOMPARE(f.platform.notices[0].kind, NoticeKind::Question);
    QCOMPARE(f.platform.notices[0].text, kAskExport);
    QCOMPARE(f.platform.notices[0].buttons, kYesNo);
    if (questions == 2) {
        QCOMPARE(f.platform.notices[1].kind, NoticeKind::Question);
        QCOMPARE(f.platform.notices[1].text, kAskOpen);
        QCOMPARE(f.platform.notices[1].buttons, kYesNo);
    }
    // After a No to exporting, the earlier bytes remain. Otherwise the single record is written
    // with its flag as one byte.
    QCOMPARE(fileBytes(f.exportFile),
             written ? kHead + dataRow({{1, "Asse"}, {2, "A-1"}, {26, "S\xEC"}}) + kTail : old);
    // The platform receives the export's full path wrapped in double quotes, and only after a Yes
    // to opening.
    QCOMPARE(f.platform.opened, opened ? QStringList{QLatin1Char('"') + f.folder.path() +
                                                     QStringLiteral("Archivio_Monete.xls\"")}
                                       : QStringList());
    QVERIFY(f.screen->isVisible());  // the screen stays open for another export
    // Only the catalogue and the export remain in the folder, whatever was answered.
    QCOMPARE(filesIn(f.folder.path()),
             QStringList({QStringLiteral("Archivio_Monete.xls"), QStringLiteral("Monete.num")}));
    // The mask checks that owner read and write are still set and that group or other read has not
    // been added.
    QCOMPARE(QFile::permissions(f.exportFile) &
                 (kPrivate | QFileDevice::ReadGroup | QFileDevice::ReadOther),
             kPrivate);
}

void TestExport::exportFailure_data() {
    QTest::addColumn<std::optional<Fault>>("fault");
    // A limit of -1 is resolved in exportFailure to half the earlier export's size. Example: an
    // earlier export of 6000 bytes gives a limit of 3000.
    QTest::addColumn<qint64>("limit");  // bytes a file may grow to; -1: half the export
    // What stands in the way instead of an injected fault.
    QTest::addColumn<QString>("obstacle");
    // 5 records make an export of about 10 kB, which the file layer holds until the close; 40
    // records one that it writes at once.
    QTest::addColumn<int>("records");
    const std::optional<Fault> none;
    QTest::newRow("no space") << std::optional(Fault::NoSpace) << qint64(0) << QString() << 5;
    QTest::newRow("no space, large export")
        << std::optional(Fault::NoSpace) << qint64(0) << QString() << 40;
    QTest::newRow("short write mid-file")
        << std::optional(Fault::ShortWrite) << qint64(-1) << QString() << 5;
    QTest::newRow("short write mid-file, large export")
        << std::optional(Fault::ShortWrite) << qint64(-1) << QString() << 40;
    QTest::newRow("write") << std::optional(Fault::Write) << qint64(0) << QString() << 5;
    QTest::newRow("flush") << std::optional(Fault::Flush) << qint64(0) << QString() << 5;
    QTest::newRow("sync") << std::optional(Fault::Sync) << qint64(0) << QString() << 5;
    QTest::newRow("close") << std::optional(Fault::Close) << qint64(0) << QString() << 5;
    QTest::newRow("rename") << std::optional(Fault::Rename) << qint64(0) << QString() << 5;
    // The cells are read from the catalogue again as they are written.
    QTest::newRow("read while exporting")
        << std::optional(Fault::Read) << qint64(0) << QString() << 5;
    QTest::newRow("link to a file outside") << none << qint64(0) << QStringLiteral("link") << 5;
    QTest::newRow("read-only earlier export")
        << none << qint64(0) << QStringLiteral("read-only") << 5;
    QTest::newRow("file held as a folder") << none << qint64(0) << QStringLiteral("folder") << 5;
    QTest::newRow("program folder gone") << none << qint64(0) << QStringLiteral("gone") << 5;
    // Filling the grid: stops silently at the failing record, the rows read so far stay.
    QTest::newRow("read while filling")
        << std::optional(Fault::Read) << qint64(0) << QStringLiteral("filling") << 5;
}

// Whatever fails, the earlier export stays byte for byte, nothing is left beside it and no
// success is claimed: a full disk once turned a good export into an empty file.
void TestExport::exportFailure() {
    QFETCH(std::optional<Fault>, fault);
    QFETCH(qint64, limit);
    QFETCH(QString, obstacle);
    QFETCH(int, records);
    QList<TSchedaMoneta> stored;
    // Fields 2 to 24 are filled on every record, so the first export exceeds 1000 bytes per
    // record, as checked below.
    for (int n = 1; n <= records; ++n) {
        TSchedaMoneta record = coin(QStringLiteral("Moneta %1 – Città").arg(n),
                                    QStringLiteral("C-%1").arg(n), QStringLiteral("No"));
        for (int k = 2; k < 25; ++k) {
            setFieldText(record, k, QStringLiteral("campo %1 della scheda %2").arg(k).arg(n));
        }
        stored << record;
    }
    Fixture f(catalogueBytes(stored));
    f.platform.answers = {NoticeButton::Yes, NoticeButton::No};
    // The first export succeeds and produces the earlier file that every failure must preserve.
    f.screen->cmdEsportaClick();
    const QByteArray earlier = fileBytes(f.exportFile);
    QVERIFY(earlier.size() > records * 1000);
    // The first export's notices are cleared, so only the failing attempt's notices are compared.
    f.platform.notices.clear();
    // A new export would differ from the earlier one.
    QVERIFY(f.grid()->model()->setData(f.grid()->model()->index(0, 7), QStringLiteral("nuovo")));

    TestFolder elsewhere;
    QString kept = f.exportFile;  // the file that must keep the earlier bytes
    // The export path becomes a link to a file in another folder. The link's target must keep its
    // bytes, and the link must stay a link.
    if (obstacle == QLatin1String("link")) {
        kept = elsewhere.file(QStringLiteral("esterno.xls"));
        writeFile(kept, earlier);
        QVERIFY(QFile::remove(f.exportFile));
        QVERIFY(QFile::link(kept, f.exportFile));
    } else if (obstacle == QLatin1String("read-only")) {
        // With only owner read allowed, the earlier export cannot be replaced in place.
        QVERIFY(QFile::setPermissions(f.exportFile, QFileDevice::ReadOwner));
    } else if (obstacle == QLatin1String("folder")) {
        // A folder at the export path leaves no file bytes to compare, so kept is cleared.
        QVERIFY(QFile::remove(f.exportFile));
        QVERIFY(QDir().mkdir(f.exportFile));
        kept.clear();
    } else if (obstacle == QLatin1String("gone")) {
        // The program folder now names a subfolder that does not exist, so there is nowhere to
        // write.
        f.platform.folder = f.folder.file(QStringLiteral("sparita/"));
    }
    const QStringList before = filesIn(f.folder.path());
    {
        // The injected fault lives only inside this block, so it is released before the checks
        // below read any files.
        std::optional<InjectedFault> injected;
        if (fault) {
            injected.emplace(*fault, rlim_t(limit < 0 ? earlier.size() / 2 : limit));
        }
        if (obstacle == QLatin1String("filling")) {
            // The failure hits the third record read while the reopened screen fills its grid.
            diskio::failAt(diskio::Step::Read, 3);  // the third record read
            f.open();
        } else {
            // Yes to both questions. Since the export fails, the opening question must never be
            // asked.
            f.platform.answers = {NoticeButton::Yes, NoticeButton::Yes};
            f.screen->cmdEsportaClick();
        }
    }

    if (obstacle == QLatin1String("filling")) {
        QVERIFY(f.platform.notices.isEmpty());
        // Filling keeps one row per record. Only rows from the failing record on are empty,
        // including the last row's code.
        QCOMPARE(f.grid()->model()->rowCount(), records);
        QCOMPARE(f.cell(1, 0), QStringLiteral("2"));
        QCOMPARE(f.cell(1, 1), QStringLiteral("Moneta 2 – Città"));
        QCOMPARE(f.cell(2, 0), QString());
        QCOMPARE(f.cell(2, 1), QString());
        QCOMPARE(f.cell(records - 1, 2), QString());
    } else {
        // Exactly two notices appear: the export question, then the plain failure with Ok. Nothing
        // is opened.
        QCOMPARE(f.platform.noticeTexts(), QStringList({kAskExport, kFailed}));
        QCOMPARE(f.platform.notices[1].kind, NoticeKind::Plain);
        QCOMPARE(f.platform.notices[1].buttons, int(NoticeButton::Ok));
        QVERIFY(f.platform.opened.isEmpty());
    }
    if (!kept.isEmpty()) {
        QCOMPARE(fileBytes(kept), earlier);
    }
    // The export path must still be whatever it was before the attempt: a link stays a link and a
    // folder stays a folder.
    QCOMPARE(QFileInfo(f.exportFile).isSymLink(), obstacle == QLatin1String("link"));
    QCOMPARE(QFileInfo(f.exportFile).isDir(), obstacle == QLatin1String("folder"));
    QCOMPARE(filesIn(f.folder.path()), before);
    // The other folder holds only the link's target in the link case and is otherwise empty.
    QCOMPARE(filesIn(elsewhere.path()), kept.startsWith(elsewhere.path())
                                            ? QStringList{QStringLiteral("esterno.xls")}
                                            : QStringList());
}

void TestExport::layout_data() {
    QTest::addColumn<QString>("control");
    // Positions are relative to panContainer. panInfo has only its position checked.
    QTest::addColumn<QRect>("geometry");  // in the panel; an empty size is not checked
    QTest::newRow("shpSfondo") << "shpSfondo" << QRect(8, 8, 821, 65);
    QTest::newRow("imgLogo") << "imgLogo" << QRect(13, 13, 505, 55);
    QTest::newRow("icoHand") << "icoHand" << QRect(528, 32, 31, 25);
    QTest::newRow("cmdEsporta") << "cmdEsporta" << QRect(566, 15, 49, 50);
    QTest::newRow("cmdGuida") << "cmdGuida" << QRect(670, 13, 50, 55);
    QTest::newRow("cmdEsci") << "cmdEsci" << QRect(766, 15, 40, 50);
    QTest::newRow("grdRecords") << "grdRecords" << QRect(8, 80, 821, 409);
    QTest::newRow("shpInfo") << "shpInfo" << QRect(8, 493, 821, 32);
    QTest::newRow("panInfo") << "panInfo" << QRect(QPoint(14, 499), QSize());
}

void TestExport::layout() {
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    Fixture f;
    QCOMPARE(f.screen->windowTitle(),
             QStringLiteral(" Esporta catalogo monete in Microsoft Excel"));
    // The screen has a fixed size, and the panel is centred in it. Example: (862 − 837) / 2 = 12
    // across and (560 − 533) / 2 = 13 down, with integer division.
    QCOMPARE(f.screen->size(), QSize(862, 560));
    auto* panel = f.find("panContainer");
    QCOMPARE(panel->size(), QSize(837, 533));
    QCOMPARE(panel->mapTo(f.screen.get(), QPoint()), QPoint((862 - 837) / 2, (560 - 533) / 2));
    auto* widget = f.screen->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(widget->mapTo(panel, QPoint()), geometry.topLeft());
    if (!geometry.size().isEmpty()) {
        QCOMPARE(widget->size(), geometry.size());
    }
    if (control.startsWith(QLatin1String("cmd"))) {
        // Every control whose name starts with cmd must show the pointing-hand cursor.
        QCOMPARE(widget->cursor().shape(), Qt::PointingHandCursor);
    }
}

void TestExport::hints_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("cmdEsporta") << "cmdEsporta"
                                << QStringLiteral("Esporta l'archivio in formato Microsoft Excel.");
    QTest::newRow("cmdGuida") << "cmdGuida"
                              << QStringLiteral(
                                     "Visualizza la pagina della guida sensibile al contesto.");
    QTest::newRow("cmdEsci") << "cmdEsci" << QStringLiteral("Esci da questo ambiente di lavoro.");
}

// Hovering over a button puts its hint in the panInfo label.
void TestExport::hints() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    Fixture f;
    auto* status = f.find<QLabel>("panInfo");
    QTest::mouseMove(f.screen->findChild<QWidget*>(control));
    // QTRY keeps comparing until the label changes, since the hint may update after the move
    // event.
    QTRY_COMPARE(status->text(), hint);
}

void TestExport::hintBlanking() {
    Fixture f(catalogueBytes(
        {coin(QStringLiteral("Asse"), QStringLiteral("A-1"), QStringLiteral("No"))}));
    // A screen that was never hovered shows the default status text.
    TfrmExpEuro_01 fresh(f.platform, f.editor, nullptr);
    QCOMPARE(fresh.findChild<QLabel*>(QStringLiteral("panInfo"))->text(),
             QStringLiteral("Esportazione archivio in Microsoft Excel."));
    auto* status = f.find<QLabel>("panInfo");
    const QString hint = QStringLiteral("Esci da questo ambiente di lavoro.");
    const auto showHint = [&] {
        // Off the centre, where an earlier test may have left the pointer resting.
        QTest::mouseMove(f.find("cmdEsci"), QPoint(6, 6));
        QTRY_COMPARE(status->text(), hint);
    };
    // Moving onto these controls leaves the last hint in place. The short wait gives a change the
    // time to happen before the text is checked.
    for (const char* keeps : {"imgLogo", "icoHand", "panInfo"}) {
        showHint();
        QTest::mouseMove(f.find(keeps), QPoint(3, 3));
        QTest::qWait(20);
        QVERIFY2(status->text() == hint, keeps);
    }
    // Moving onto background areas clears the hint to an empty string.
    for (QWidget* blanks : {f.find("panContainer"), f.find("shpSfondo"), f.find("shpInfo"),
                            f.grid()->viewport(), f.find("bkgSfondo")}) {
        showHint();
        // The point (2, 2) must hit the widget itself and not a child, or the move event would go
        // to the child.
        QVERIFY(blanks->childAt(QPoint(2, 2)) == nullptr);
        QTest::mouseMove(blanks, QPoint(2, 2));
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString(), 1000);
    }
}

void TestExport::helpAndClose() {
    Fixture f;
    QString title;
    QString body;
    // The callback runs when the next modal window opens. It reads the help and closes it through
    // its own button, so the click below returns.
    onNextModal([&](QWidget* modal) {
        QCOMPARE(modal->parentWidget(), f.screen.get());
        title = modal->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
        body = modal->findChild<QTextEdit*>(QStringLiteral("txtGuida"))->toPlainText();
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnChiudi")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(f.find("cmdGuida"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Esportazione catalogo monete in Microsoft Excel."));
    // The help body must have three paragraphs separated by blank lines.
    QCOMPARE(body.split(QStringLiteral("\n\n")).size(), 3);
    QVERIFY(f.screen->isVisible());
    // F1 opens the same topic.
    title.clear();
    onNextModal([&](QWidget* modal) {
        title = modal->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
    });
    f.screen->activateWindow();  // back in front once the help closed
    QVERIFY(QTest::qWaitForWindowActive(f.screen.get()));
    // F1 pressed in the grid must open the same help topic as the help button.
    QTest::keyClick(f.find("grdRecords"), Qt::Key_F1);
    QTest::qWait(20);
    QCOMPARE(title, QStringLiteral("Esportazione catalogo monete in Microsoft Excel."));
    QVERIFY(f.screen->isVisible());
    // The exit button only hides the screen, so it can be shown again for the Escape check.
    QTest::mouseClick(f.find("cmdEsci"), Qt::LeftButton);
    QVERIFY(!f.screen->isVisible());
    // Escape does what the exit button does.
    f.screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.screen.get()));
    QTest::keyClick(f.find("grdRecords"), Qt::Key_Escape);
    QVERIFY(!f.screen->isVisible());
    // Neither help nor closing raises a notice.
    QVERIFY(f.platform.notices.isEmpty());
}

// Builds the application object and runs every private slot of TestExport as a test.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
