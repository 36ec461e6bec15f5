/*
 * Tests the coin catalogue's storage with Qt Test. It covers the fixed record layout, conversion
 * between text and code-page fields, and TArchivio working on a real file inside a TestFolder. It
 * also covers photo files named after the catalogue and record position, whole-file scans done by
 * mapping or by reading, and ReplacingFile's replace-on-commit. The helpers below build records
 * and files by hand, so expected bytes come from kLayout and kBytesPerRecord rather than from the
 * code under test. Faults come from InjectedFault or diskio::failAt, and mapping is switched with
 * allowMapping; scope guards put both back so later tests start clean.
 */
#include <optional>

#include <QtTest>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>

#include "Archivio.h"
#include "Cp1252.h"
#include "DiskIo.h"
#include "FakePlatform.h"
#include "FileFaults.h"
#include "Foto.h"
#include "MappedFile.h"
#include "RecordScan.h"
#include "Scheda.h"

namespace {

// The on-disk record layout, written out by hand so the test does not trust the code's table.
struct Layout {
    // Must equal the name the code's own kFields table gives at the same index; recordLayout
    // compares them.
    const char* name;
    // Byte that holds the field's length; the text starts one byte later.
    int offset;
    // Most text bytes the field holds, so the field takes capacity + 1 bytes in the record.
    int capacity;
};

// Each offset is the previous offset plus its capacity plus one. Descrizione takes bytes 0..120,
// so Codice starts at 121. The last field, Desc03, ends at 2973 + 1 + 250 = 3224, the record size.
constexpr Layout kLayout[32] = {
    {"Descrizione", 0, 120}, {"Codice", 121, 30},          {"Nazione", 152, 50},
    {"Anno", 203, 20},       {"Zecca", 224, 50},           {"Periodo", 275, 50},
    {"Tiratura", 326, 50},   {"Tipologia", 377, 50},       {"Materiale", 428, 50},
    {"Quotazione", 479, 50}, {"Raffigurazione", 530, 120}, {"Disegnatore", 651, 50},
    {"Catalogo", 702, 50},   {"Luogo", 753, 50},           {"Colori", 804, 50},
    {"Contorno", 855, 50},   {"Possessore", 906, 120},     {"Dritto", 1027, 120},
    {"Verso", 1148, 120},    {"Rarita", 1269, 50},         {"Condizioni", 1320, 50},
    {"Peso", 1371, 30},      {"Diametro", 1402, 30},       {"Spessore", 1433, 30},
    {"Note", 1464, 250},     {"Mancolista", 1715, 2},      {"File01", 1718, 250},
    {"File02", 1969, 250},   {"File03", 2220, 250},        {"Desc01", 2471, 250},
    {"Desc02", 2722, 250},   {"Desc03", 2973, 250},
};

// The tests expect both a record file and rawBytes of one TSchedaMoneta to be exactly this long.
constexpr int kBytesPerRecord = 3224;

QByteArray rawBytes(const TSchedaMoneta& record) {
    // Copies the record's memory as it is, so comparisons check every byte, including the ones
    // after a field's text.
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // An unopenable file gives an empty array, so a missing file compares equal to an empty one.
    if (!f.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return f.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // True only when open succeeds and every byte is written; an existing file is truncated first.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A record whose fields all differ from the ones of another tag, so a misplaced write shows.
TSchedaMoneta sampleRecord(const QString& tag) {
    TSchedaMoneta record;
    for (int k = 0; k < 32; ++k) {
        // Each text holds the tag, the field index, the euro sign and an accented letter. So
        // fields differ from one another and from other tags, and the code page is exercised.
        // Texts longer than a short field, such as the 2-byte Mancolista, are cut.
        setFieldText(record, k, QStringLiteral("%1 %2 \u20AC\u00E0").arg(tag).arg(k));
    }
    return record;
}

// Root ignores permission bits: find out by trying, not by asking who we are.
bool canOpenForWriting(const QString& path) {
    QFile f(path);
    // ReadWrite rather than WriteOnly, since a WriteOnly open in Qt truncates and would empty the
    // catalogue when the probe succeeds.
    return f.open(QIODevice::ReadWrite);
}

bool canCreateIn(const QString& folder) {
    // Creates a probe file and removes it again; success means folder permissions do not stop this
    // process from creating files.
    QFile probe(folder + QStringLiteral("/probe.tmp"));
    if (!probe.open(QIODevice::WriteOnly)) {
        return false;
    }
    probe.close();
    probe.remove();
    return true;
}

QImage twoColourImage(int width, int height) {
    // Left half red, right half blue from width / 2 on. Pixels sampled at a quarter and three
    // quarters of the size tell a turned picture from an upright one.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(220, 20, 20));
    for (int y = 0; y < height; ++y) {
        for (int x = width / 2; x < width; ++x) {
            image.setPixel(x, y, qRgb(20, 20, 220));
        }
    }
    return image;
}

bool near(QRgb actual, QRgb expected) {
    // Each channel may be off by less than 24, which absorbs JPEG loss. The two test colours
    // differ by 200 in red and in blue, so one never passes for the other.
    return qAbs(qRed(actual) - qRed(expected)) < 24 &&
           qAbs(qGreen(actual) - qGreen(expected)) < 24 &&
           qAbs(qBlue(actual) - qBlue(expected)) < 24;
}

// Whole-file scans: records that tell their position in the code, a country that every third
// one shares, and text up to the record's last field, so a record visited in part shows.
TSchedaMoneta numberedRecord(qint64 position) {
    TSchedaMoneta record;
    // Codice (field 1) holds the position, which visitedRight uses to match a visit to what was
    // written there.
    setFieldText(record, 1, QString::number(position));
    // Every third position gets Italia, the country italianRecords filters on. Of 1300 records,
    // positions 3, 6, ..., 1299 match: 433 in all.
    setFieldText(record, 2,
                 position % 3 == 0 ? QStringLiteral("Italia") : QStringLiteral("Francia"));
    // Note (field 24) gets 200 copies of a letter cycling with the position, filling most of its
    // 250 bytes.
    setFieldText(record, 24, QString(200, QChar(static_cast<char16_t>(u'a' + position % 26))));
    setFieldText(record, 31, QStringLiteral("fine %1").arg(position));
    return record;
}

QByteArray numberedCatalogue(qint64 records) {
    // Positions start at 1, as the catalogue counts them. 1300 records give 1300 * 3224 =
    // 4,191,200 bytes.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(records * kBytesPerRecord));
    for (qint64 position = 1; position <= records; ++position) {
        bytes += rawBytes(numberedRecord(position));
    }
    return bytes;
}

// The Italian records, read by their country; a visitor then reads the code and the last field.
RecordFilter italianRecords() {
    return {{2},
            [](const TSchedaMoneta& record) { return fieldBytes(record, 2) == "Italia"; },
            {1, 31}};
}

// Whether the visitor saw record `position` as written: whole, or its shown fields.
bool visitedRight(qint64 position, const TSchedaMoneta& record, bool filtered) {
    const TSchedaMoneta expected = numberedRecord(position);
    if (!filtered) {
        // An unfiltered visit must hand over the whole record, byte for byte.
        return rawBytes(record) == rawBytes(expected);
    }
    // A filtered visit has only fields 1 and 31 to check, and must come from a position divisible
    // by 3.
    return position % 3 == 0 && fieldText(record, 1) == fieldText(expected, 1) &&
           fieldText(record, 31) == fieldText(expected, 31);
}

// Where a scan goes: through a mapping of the file, or reading it block by block.
void allowMapping(bool mapped) {
    // The switch is process-wide, so each scan test resets it to true with a scope guard before
    // the next test runs.
    MappedFile::setMappingAllowed(mapped);
}

bool mapsFile(const QString& path) {
    QFile file(path);
    // Opens the file separately and asks MappedFile whether it maps it. The scan tests expect
    // false for an empty file and whenever mapping is switched off.
    return file.open(QIODevice::ReadOnly) && MappedFile(file).isMapped();
}

}  // namespace

// Each private slot is a test case that Qt Test runs in declaration order. A slot with a _data
// partner runs once per row that partner adds, and reads the row's columns with QFETCH.
class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Record layout
    void recordLayout_data();
    void recordLayout();
    void namedFieldsLayout();
    void wantListFlag_data();
    void wantListFlag();

    // Text <-> field
    void textToField_data();
    void textToField();
    void everyCodePageByteRoundTrips();
    void codePageHighBytes_data();
    void codePageHighBytes();
    void damagedLengthByte_data();
    void damagedLengthByte();

    // Catalogue file
    void openMissingCreatesEmptyFile();
    void openExistingKeepsRecords();
    void appendAndReadBack();
    void rewriteTouchesOnlyItsRecord();
    void appendReplacesPartialTail();
    void failedSaveLeavesFileAsBefore_data();
    void failedSaveLeavesFileAsBefore();
    void writeOutsideRecordsFails_data();
    void writeOutsideRecordsFails();
    void readOutsideRecordsFails_data();
    void readOutsideRecordsFails();
    void openFailures_data();
    void openFailures();
    void openReadOnlyFileFails();
    void openInReadOnlyFolderFails();
    void unopenedArchiveFails();

    // Photos
    void photoFileName_data();
    void photoFileName();
    void readPhotoFallsBack_data();
    void readPhotoFallsBack();
    void photoForAreaIsSmallButWholeOnDemand_data();
    void photoForAreaIsSmallButWholeOnDemand();
    void writePhotoIsJpegAtOwnSize_data();
    void writePhotoIsJpegAtOwnSize();
    void writePhotoReplacesPrevious();
    void photoFolderBlockedByFile();
    void writePhotoFailureKeepsEarlier_data();
    void writePhotoFailureKeepsEarlier();

    // Whole-file scans
    void scanVisitsWholeRecords_data();
    void scanVisitsWholeRecords();
    void scanEndsAtShortenedFile_data();
    void scanEndsAtShortenedFile();
    void scanReadFault_data();
    void scanReadFault();

    // Replaced files
    void replacingFileFailureKeepsTarget_data();
    void replacingFileFailureKeepsTarget();
    void replacingFileNeverFollowsLink();
};

// ---------------------------------------------------------------------------------------------
// Record layout

void TestCatalogue::recordLayout_data() {
    // One row per field, named after it, with offset and capacity taken from the hand-written
    // table.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("capacity");
    for (int k = 0; k < 32; ++k) {
        QTest::newRow(kLayout[k].name) << k << kLayout[k].offset << kLayout[k].capacity;
    }
}

// Filling one field past its capacity must touch exactly its own N + 1 bytes of the file.
void TestCatalogue::recordLayout() {
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(int, capacity);

    // The code's field table must use the same name at this index as kLayout.
    QCOMPARE(QByteArray(kFields.at(index).name), QByteArray(kLayout[index].name));

    TSchedaMoneta record;
    // Seven bytes too many, so a field that was not cut would spill into the next field's length
    // byte.
    setFieldText(record, index, QString(capacity + 7, QLatin1Char('Z')));

    TestFolder dir;
    const QString path = dir.file(QStringLiteral("layout.dat"));
    {
        // Scoped so the archive is closed and destroyed before the file is read back.
        TArchivio archive;
        archive.Apri(path);
        // AccodaScheda returns the new record's position, counted from 1.
        QCOMPARE(archive.AccodaScheda(record), qint64(1));
        archive.Chiudi();
    }

    // Expected file: zeros, except a length byte equal to the capacity and that many Z's. For
    // Codice, byte 121 is 30 and bytes 122..151 are Z. This also expects a default TSchedaMoneta
    // to be all zero bytes.
    QByteArray expected(kBytesPerRecord, '\0');
    expected[offset] = static_cast<char>(capacity);
    expected.replace(offset + 1, capacity, QByteArray(capacity, 'Z'));
    QCOMPARE(readFile(path), expected);
    // The record in memory was cut as well: reading it back gives exactly capacity letters.
    QCOMPARE(fieldText(record, index), QString(capacity, QLatin1Char('Z')));
}

// The struct members themselves (used by screens through CampoDaTesto<N>) sit where the file
// format says, and fieldText(k) reads the same member.
void TestCatalogue::namedFieldsLayout() {
    TSchedaMoneta r;
    r.Descrizione = CampoDaTesto<120>(u"Descrizione");
    r.Codice = CampoDaTesto<30>(u"Codice");
    r.Nazione = CampoDaTesto<50>(u"Nazione");
    r.Anno = CampoDaTesto<20>(u"Anno");
    r.Zecca = CampoDaTesto<50>(u"Zecca");
    r.Periodo = CampoDaTesto<50>(u"Periodo");
    r.Tiratura = CampoDaTesto<50>(u"Tiratura");
    r.Tipologia = CampoDaTesto<50>(u"Tipologia");
    r.Materiale = CampoDaTesto<50>(u"Materiale");
    r.Quotazione = CampoDaTesto<50>(u"Quotazione");
    r.Raffigurazione = CampoDaTesto<120>(u"Raffigurazione");
    r.Disegnatore = CampoDaTesto<50>(u"Disegnatore");
    r.Catalogo = CampoDaTesto<50>(u"Catalogo");
    r.Luogo = CampoDaTesto<50>(u"Luogo");
    r.Colori = CampoDaTesto<50>(u"Colori");
    r.Contorno = CampoDaTesto<50>(u"Contorno");
    r.Possessore = CampoDaTesto<120>(u"Possessore");
    r.Dritto = CampoDaTesto<120>(u"Dritto");
    r.Verso = CampoDaTesto<120>(u"Verso");
    r.Rarita = CampoDaTesto<50>(u"Rarita");
    r.Condizioni = CampoDaTesto<50>(u"Condizioni");
    r.Peso = CampoDaTesto<30>(u"Peso");
    r.Diametro = CampoDaTesto<30>(u"Diametro");
    r.Spessore = CampoDaTesto<30>(u"Spessore");
    r.Note = CampoDaTesto<250>(u"Note");
    r.Mancolista = CampoDaTesto<2>(u"Mancolista");
    r.File01 = CampoDaTesto<250>(u"File01");
    r.File02 = CampoDaTesto<250>(u"File02");
    r.File03 = CampoDaTesto<250>(u"File03");
    r.Desc01 = CampoDaTesto<250>(u"Desc01");
    r.Desc02 = CampoDaTesto<250>(u"Desc02");
    r.Desc03 = CampoDaTesto<250>(u"Desc03");

    QByteArray expected(kBytesPerRecord, '\0');
    for (const Layout& f : kLayout) {
        // Each name is cut to its field's capacity. Only Mancolista is shortened, to "Ma"; every
        // other name fits.
        const QByteArray text = QByteArray(f.name).left(f.capacity);
        // The length byte is the stored text's length, not the capacity.
        expected[f.offset] = static_cast<char>(text.size());
        expected.replace(f.offset + 1, text.size(), text);
    }
    QCOMPARE(rawBytes(r), expected);

    for (int k = 0; k < 32; ++k) {
        QCOMPARE(fieldText(r, k), QString::fromLatin1(kLayout[k].name).left(kLayout[k].capacity));
    }
    QCOMPARE(TestoDaCampo(r.Codice), QStringLiteral("Codice"));
    // The 10-letter name in a 2-byte field reads back as its first two letters.
    QCOMPARE(TestoDaCampo(r.Mancolista), QStringLiteral("Ma"));
    QCOMPARE(TestoDaCampo(r.Desc03), QStringLiteral("Desc03"));
}

void TestCatalogue::wantListFlag_data() {
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Each flag is stored as a length byte of 2 followed by its two code-page bytes, so it fits
    // Mancolista without a cut.
    QTest::newRow("yes") << kFlagYes << QStringLiteral("S\u00EC") << QByteArray("\x02\x53\xEC", 3);
    QTest::newRow("no") << kFlagNo << QStringLiteral("No") << QByteArray("\x02\x4E\x6F", 3);
}

void TestCatalogue::wantListFlag() {
    QFETCH(QString, flag);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    // The flag constants must be exactly the texts given in these rows.
    QCOMPARE(flag, text);
    TSchedaMoneta record;
    record.Mancolista = CampoDaTesto<2>(flag);
    // 1715 is Mancolista's offset; the three bytes are its length byte and its two text bytes.
    QCOMPARE(rawBytes(record).mid(1715, 3), bytes);
    QCOMPARE(TestoDaCampo(record.Mancolista), text);
}

// ---------------------------------------------------------------------------------------------
// Text <-> field

void TestCatalogue::textToField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QByteArray>("stored");  // the L bytes after the length byte
    QTest::addColumn<QString>("readBack");

    QTest::newRow("plain") << QStringLiteral("Lira") << 30 << QByteArray("Lira")
                           << QStringLiteral("Lira");
    QTest::newRow("empty") << QString() << 30 << QByteArray() << QString();
    // Every character here is at or below code 32, so all are trimmed and nothing is stored.
    QTest::newRow("only blanks and controls")
        << QStringLiteral(" \t\r\n\x01\x1F ") << 30 << QByteArray() << QString();
    QTest::newRow("trim every code up to 32")
        << QStringLiteral(
               "\t\r\n \x01\x1F"
               "2 Euro"
               "\x1F\x01 \n\r\t")
        << 30 << QByteArray("2 Euro") << QStringLiteral("2 Euro");
    QTest::newRow("inner controls kept")
        << QStringLiteral("a\tb c") << 30 << QByteArray("a\tb c") << QStringLiteral("a\tb c");
    // Code 160 and 133 are above 32: they are text, not blanks to trim.
    QTest::newRow("no-break space kept")
        << QStringLiteral(" \u00A0x\u00A0 ") << 30 << QByteArray("\xA0x\xA0")
        << QStringLiteral("\u00A0x\u00A0");
    // U+0085 has no byte in this code page, so it becomes '?' while U+00A0 is kept as byte A0.
    QTest::newRow("next line kept as ?")
        << QStringLiteral("x\u0085") << 30 << QByteArray("x?") << QStringLiteral("x?");
    QTest::newRow("euro") << QStringLiteral("2 \u20AC") << 30 << QByteArray("2 \x80")
                          << QStringLiteral("2 \u20AC");
    QTest::newRow("accented vowels")
        << QStringLiteral("\u00E0\u00E8\u00EC\u00F2\u00F9") << 30
        << QByteArray("\xE0\xE8\xEC\xF2\xF9") << QStringLiteral("\u00E0\u00E8\u00EC\u00F2\u00F9");
    QTest::newRow("0x80-0x9F characters")
        << QStringLiteral("\u0152\u2018\u2122") << 30 << QByteArray("\x8C\x91\x99")
        << QStringLiteral("\u0152\u2018\u2122");
    // A character outside the code page becomes one '?'.
    QTest::newRow("greek omega") << QStringLiteral("\u03A9") << 30 << QByteArray("?")
                                 << QStringLiteral("?");
    QTest::newRow("two CJK") << QStringLiteral("\u65E5\u672C") << 30 << QByteArray("??")
                             << QStringLiteral("??");
    // A character above U+FFFF takes two UTF-16 units but counts as one character, so it gives one
    // '?'.
    QTest::newRow("surrogate pair is one ?")
        << QStringLiteral("a\U0001F600b") << 30 << QByteArray("a?b") << QStringLiteral("a?b");
    QTest::newRow("two emoji") << QStringLiteral("\U0001F600\U0001FA99") << 30 << QByteArray("??")
                               << QStringLiteral("??");
    // The cut keeps the first 120 bytes, so the ten X's are dropped.
    QTest::newRow("130 into 120") << (QString(120, QLatin1Char('d')) +
                                      QString(10, QLatin1Char('X')))
                                  << 120 << QByteArray(120, 'd') << QString(120, QLatin1Char('d'));
    // Accented letters take one byte each, so 130 of them are cut to 120 bytes and 120 letters.
    QTest::newRow("130 accented into 120")
        << QString(130, QChar(0x00E9)) << 120 << QByteArray(120, '\xE9')
        << QString(120, QChar(0x00E9));
    // Blanks are trimmed before cutting, so they do not use up the capacity.
    QTest::newRow("trim before cut")
        << (QString(5, QLatin1Char(' ')) + QString(120, QLatin1Char('d')) + QStringLiteral("  "))
        << 120 << QByteArray(120, 'd') << QString(120, QLatin1Char('d'));
    // The cut can leave blanks at the end: they are stored, and trimmed only when read.
    QTest::newRow("cut leaves inner blanks")
        << (QString(118, QLatin1Char('d')) + QStringLiteral("  end")) << 120
        << (QByteArray(118, 'd') + "  ") << QString(118, QLatin1Char('d'));
    // Text exactly as long as the capacity is stored whole; no byte is kept back for a terminator.
    QTest::newRow("fills capacity exactly")
        << QStringLiteral("Si") << 2 << QByteArray("Si") << QStringLiteral("Si");
}

void TestCatalogue::textToField() {
    QFETCH(QString, text);
    QFETCH(int, capacity);
    QFETCH(QByteArray, stored);
    QFETCH(QString, readBack);

    // Guard bytes after the field catch a write past its N + 1 bytes.
    QByteArray buffer(capacity + 1 + 16, '\xA5');
    auto* field = reinterpret_cast<std::uint8_t*>(buffer.data());
    // Writes straight into the buffer: byte 0 gets the length and bytes 1..capacity the text.
    CampoDaTesto(field, capacity, text);

    // The length byte counts only the bytes stored after trimming, cutting and replacement.
    QCOMPARE(int(field[0]), int(stored.size()));
    QCOMPARE(buffer.mid(1, stored.size()), stored);
    QCOMPARE(buffer.mid(capacity + 1), QByteArray(16, '\xA5'));
    // Reading trims again, so blanks stored at the end of a cut text do not come back.
    QCOMPARE(textFromBytes(field, capacity), readBack);
}

// Every byte decodes to a character that encodes back to the same byte, so nothing read from a
// catalogue is altered by saving it again; checked through a real field, not only the codec.
void TestCatalogue::everyCodePageByteRoundTrips() {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    // Decoding then encoding returns all 256 bytes, including 0x00..0x20 and 0x80..0x9F.
    QCOMPARE(Cp1252::encode(Cp1252::decode(all)), all);

    // 0x21..0xFF: nothing a field would trim, and 223 bytes fit the 250 of Note.
    const QByteArray printable = all.mid(0x21);
    TSchedaMoneta record;
    setFieldText(record, 24, Cp1252::decode(printable));
    const QByteArray raw = rawBytes(record);
    // 1464 is Note's offset; its length byte must be 223, the count of bytes 0x21..0xFF.
    QCOMPARE(static_cast<unsigned char>(raw[1464]), static_cast<unsigned char>(printable.size()));
    QCOMPARE(raw.mid(1465, printable.size()), printable);
    // Reading the field and encoding it again gives the very bytes stored.
    QCOMPARE(Cp1252::encode(fieldText(record, 24)), printable);
}

void TestCatalogue::codePageHighBytes_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("S caron") << 0x8A << 0x0160;
    QTest::newRow("OE") << 0x8C << 0x0152;
    QTest::newRow("left quote") << 0x91 << 0x2018;
    QTest::newRow("en dash") << 0x96 << 0x2013;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("a grave") << 0xE0 << 0x00E0;
    QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
}

void TestCatalogue::codePageHighBytes() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const QByteArray bytes(1, static_cast<char>(byte));
    const QString text(1, QChar(unicode));
    // Checks both directions for each byte: decode gives the character, and encode gives the byte
    // back.
    QCOMPARE(Cp1252::decode(bytes), text);
    QCOMPARE(Cp1252::encode(text), bytes);
}

void TestCatalogue::damagedLengthByte_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("lengthByte");
    // Length bytes above capacity: 200 for a 30-byte field, 255 (the most a byte holds), and 3 for
    // the 2-byte Mancolista, one over.
    QTest::newRow("Codice 200") << 1 << 121 << 30 << 200;
    QTest::newRow("Descrizione 255") << 0 << 0 << 120 << 255;
    QTest::newRow("Mancolista 3") << 25 << 1715 << 2 << 3;
    // Desc03 ends exactly at byte 3224, so a length taken as written would reach past the record.
    QTest::newRow("Desc03 at record end 255") << 31 << 2973 << 250 << 255;
}

// A damaged length byte must never pull in the bytes of the following field.
void TestCatalogue::damagedLengthByte() {
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(int, capacity);
    QFETCH(int, lengthByte);

    // Every byte outside the field is 'N', including the next field's length byte, so any spill
    // shows up as N's in the text read.
    QByteArray raw(kBytesPerRecord, 'N');
    raw[offset] = static_cast<char>(lengthByte);
    raw.replace(offset + 1, capacity, QByteArray(capacity, 'C'));

    TestFolder dir;
    const QString path = dir.file(QStringLiteral("damaged.dat"));
    QVERIFY(writeFile(path, raw));

    TArchivio archive;
    archive.Apri(path);
    const TSchedaMoneta record = archive.LeggiScheda(1);
    // Only the capacity's worth of C's is read back, whatever the length byte says.
    QCOMPARE(fieldText(record, index), QString(capacity, QLatin1Char('C')));
}

// ---------------------------------------------------------------------------------------------
// Catalogue file

void TestCatalogue::openMissingCreatesEmptyFile() {
    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    QVERIFY(!QFile::exists(path));

    TArchivio archive;
    archive.Apri(path);
    // A new catalogue has no records.
    QCOMPARE(archive.NumeroSchede(), qint64(0));
    archive.Chiudi();
    QVERIFY(QFile::exists(path));
    // Apri leaves the new file at zero bytes; nothing is written ahead of the records.
    QCOMPARE(QFileInfo(path).size(), qint64(0));
}

// Opening an existing catalogue must never truncate it.
void TestCatalogue::openExistingKeepsRecords() {
    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    const QByteArray before =
        rawBytes(sampleRecord(QStringLiteral("a"))) + rawBytes(sampleRecord(QStringLiteral("b")));
    QVERIFY(writeFile(path, before));

    {
        TArchivio archive;
        archive.Apri(path);
        QCOMPARE(archive.NumeroSchede(), qint64(2));
        // Record 2 starts at byte 3224, since positions count from 1.
        QCOMPARE(rawBytes(archive.LeggiScheda(2)), before.mid(kBytesPerRecord));
    }
    // Checked after the archive is destroyed: opening and reading changed no byte.
    QCOMPARE(readFile(path), before);
}

void TestCatalogue::appendAndReadBack() {
    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    const TSchedaMoneta one = sampleRecord(QStringLiteral("one"));
    const TSchedaMoneta two = sampleRecord(QStringLiteral("two"));
    const TSchedaMoneta three = sampleRecord(QStringLiteral("three"));

    TArchivio archive;
    archive.Apri(path);
    QCOMPARE(archive.AccodaScheda(one), qint64(1));
    // The file grows by exactly one record per append, with nothing written before it.
    QCOMPARE(QFileInfo(path).size(), qint64(3224));
    QCOMPARE(archive.AccodaScheda(two), qint64(2));
    QCOMPARE(archive.AccodaScheda(three), qint64(3));
    QCOMPARE(archive.NumeroSchede(), qint64(3));
    archive.Chiudi();

    const QByteArray file = readFile(path);
    // Three records: 3 * 3224 = 9672 bytes.
    QCOMPARE(file.size(), 9672);
    QCOMPARE(file.mid(0, 3224), rawBytes(one));
    QCOMPARE(file.mid(3224, 3224), rawBytes(two));
    QCOMPARE(file.mid(6448, 3224), rawBytes(three));

    // A second archive must read what the first wrote, so nothing was kept only in memory.
    TArchivio again;
    again.Apri(path);
    QCOMPARE(again.NumeroSchede(), qint64(3));
    QCOMPARE(rawBytes(again.LeggiScheda(1)), rawBytes(one));
    QCOMPARE(rawBytes(again.LeggiScheda(2)), rawBytes(two));
    QCOMPARE(rawBytes(again.LeggiScheda(3)), rawBytes(three));
    // The euro sign and accented letter come back from their code-page bytes.
    QCOMPARE(fieldText(again.LeggiScheda(3), 0), QStringLiteral("three 0 \u20AC\u00E0"));
}

void TestCatalogue::rewriteTouchesOnlyItsRecord() {
    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    const QByteArray before = rawBytes(sampleRecord(QStringLiteral("a"))) +
                              rawBytes(sampleRecord(QStringLiteral("b"))) +
                              rawBytes(sampleRecord(QStringLiteral("c")));
    QVERIFY(writeFile(path, before));
    const TSchedaMoneta replacement = sampleRecord(QStringLiteral("new"));

    {
        TArchivio archive;
        archive.Apri(path);
        // Rewriting position 2 covers bytes 3224..6447 and nothing else.
        archive.ScriviScheda(2, replacement);
        QCOMPARE(archive.NumeroSchede(), qint64(3));
        QCOMPARE(rawBytes(archive.LeggiScheda(2)), rawBytes(replacement));
        archive.Chiudi();
    }

    QByteArray expected = before;
    expected.replace(3224, 3224, rawBytes(replacement));
    const QByteArray after = readFile(path);
    QCOMPARE(after.size(), 9672);
    QCOMPARE(after.left(3224), before.left(3224));
    QCOMPARE(after.mid(6448), before.mid(6448));
    QCOMPARE(after, expected);
}

// A catalogue cut short by another program: the partial record counts for nothing and the next
// append starts right after the last whole record.
void TestCatalogue::appendReplacesPartialTail() {
    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    const QByteArray whole =
        rawBytes(sampleRecord(QStringLiteral("a"))) + rawBytes(sampleRecord(QStringLiteral("b")));
    // Two whole records (6448 bytes) plus 52 stray bytes, 6500 in all.
    QVERIFY(writeFile(path, whole + QByteArray(6500 - 6448, '\x7E')));
    const TSchedaMoneta added = sampleRecord(QStringLiteral("added"));

    {
        TArchivio archive;
        archive.Apri(path);
        // 6500 / 3224 rounds down to 2 whole records.
        QCOMPARE(archive.NumeroSchede(), qint64(2));
        // The append lands at byte 6448, over the stray bytes, so the file ends at 9672.
        QCOMPARE(archive.AccodaScheda(added), qint64(3));
        QCOMPARE(archive.NumeroSchede(), qint64(3));
    }

    const QByteArray after = readFile(path);
    QCOMPARE(after.size(), 9672);
    QCOMPARE(after.left(6448), whole);
    QCOMPARE(after.mid(6448), rawBytes(added));
}

void TestCatalogue::failedSaveLeavesFileAsBefore_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("partialTail");  // else three writes, then Chiudi fails
    QTest::newRow("short write over a partial tail") << Fault::ShortWrite << true;
    QTest::newRow("no space over a partial tail") << Fault::NoSpace << true;
    QTest::newRow("three writes, sync fails") << Fault::Sync << false;
    QTest::newRow("three writes, close fails") << Fault::Close << false;
}

// Nothing of a failed action stays: a cut append is cut back to the earlier length, and when
// the closing sync or close fails, every write of the action is taken back, newest first.
void TestCatalogue::failedSaveLeavesFileAsBefore() {
    QFETCH(Fault, fault);
    QFETCH(bool, partialTail);
    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    QByteArray before =
        rawBytes(sampleRecord(QStringLiteral("a"))) + rawBytes(sampleRecord(QStringLiteral("b")));
    if (partialTail) {
        before += QByteArray(6500 - 6448, '\x7E');
    }
    QVERIFY(writeFile(path, before));

    TArchivio archive;
    archive.Apri(path);
    if (partialTail) {
        // The fault lasts only for this block, so the Chiudi below runs without it.
        const InjectedFault injected(fault, fault == Fault::NoSpace ? 6448 : 6448 + 1000);
        QVERIFY_THROWS_EXCEPTION(AccessError,
                                 archive.AccodaScheda(sampleRecord(QStringLiteral("c"))));
        // The failed append adds no record.
        QCOMPARE(archive.NumeroSchede(), qint64(2));
        archive.Chiudi();
        const QByteArray after = readFile(path);
        // The length must return to exactly 6500 bytes, neither cut to 6448 nor grown.
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.left(6448), before.left(6448));  // the tail bytes were never a record
        return;
    }
    // With no fault set, the append and the two rewrites succeed; the fault is injected only
    // around the closing Chiudi.
    QCOMPARE(archive.AccodaScheda(sampleRecord(QStringLiteral("c"))), qint64(3));
    archive.ScriviScheda(1, sampleRecord(QStringLiteral("new a")));
    archive.ScriviScheda(3, sampleRecord(QStringLiteral("new c")));
    {
        const InjectedFault injected(fault);
        QVERIFY_THROWS_EXCEPTION(AccessError, archive.Chiudi());
    }
    // All three writes are undone, so the file is again the two-record original.
    QCOMPARE(readFile(path), before);
    // No other file may be left beside the catalogue.
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("Monete.dat")});
}

void TestCatalogue::writeOutsideRecordsFails_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("truncateTo");  // -1: leave the file as written
    QTest::addColumn<int>("position");
    QTest::newRow("one past the end") << 2 << -1 << 3;
    QTest::newRow("far past the end") << 2 << -1 << 10;
    QTest::newRow("position 0") << 2 << -1 << 0;
    QTest::newRow("negative") << 2 << -1 << -1;
    QTest::newRow("empty file") << 0 << -1 << 1;
    // The file is cut to one record after Apri, so position 3 was valid at open but is past the
    // end when the write comes.
    QTest::newRow("truncated by another program") << 3 << 3224 << 3;
    // 5000 bytes hold one whole record, so position 2 lies in the partial part.
    QTest::newRow("truncated mid-record") << 3 << 5000 << 2;
}

// Writing past the end must not create a gap of zeros nor grow the file.
void TestCatalogue::writeOutsideRecordsFails() {
    QFETCH(int, records);
    QFETCH(int, truncateTo);
    QFETCH(int, position);

    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    QByteArray content;
    for (int i = 0; i < records; ++i) {
        content += rawBytes(sampleRecord(QString::number(i)));
    }
    QVERIFY(writeFile(path, content));

    TArchivio archive;
    archive.Apri(path);
    if (truncateTo >= 0) {
        // Another program shortens the file while we hold it open.
        QVERIFY(QFile::resize(path, truncateTo));
        // The expected content shrinks with the file, and the failed write must leave it at that
        // size.
        content.truncate(truncateTo);
    }
    QVERIFY_THROWS_EXCEPTION(AccessError,
                             archive.ScriviScheda(position, sampleRecord(QStringLiteral("x"))));
    archive.Chiudi();
    QCOMPARE(readFile(path), content);
}

void TestCatalogue::readOutsideRecordsFails_data() {
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("position");
    QTest::newRow("empty file") << 0 << 1;
    QTest::newRow("position 0") << 6448 << 0;
    QTest::newRow("negative") << 6448 << -1;
    QTest::newRow("one past the end") << 6448 << 3;
    // 6500 bytes hold two whole records; the 52 bytes after them do not make a third.
    QTest::newRow("partial record at the end") << 6500 << 3;
}

void TestCatalogue::readOutsideRecordsFails() {
    QFETCH(int, fileSize);
    QFETCH(int, position);

    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    // The bytes are filler; only the size decides which positions exist.
    QVERIFY(writeFile(path, QByteArray(fileSize, '\x11')));

    TArchivio archive;
    archive.Apri(path);
    QVERIFY_THROWS_EXCEPTION(AccessError, archive.LeggiScheda(position));
}

void TestCatalogue::openFailures_data() {
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("inside a missing folder") << QStringLiteral("missing/Monete.dat");
    QTest::newRow("path is a folder") << QStringLiteral("folder");
    // With a trailing slash the path names the folder itself, so no file can be made there.
    QTest::newRow("folder with trailing slash") << QStringLiteral("folder/");
}

void TestCatalogue::openFailures() {
    QFETCH(QString, relativePath);

    TestFolder dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.file(relativePath);

    TArchivio archive;
    QVERIFY_THROWS_EXCEPTION(AccessError, archive.Apri(path));
    // A failed Apri creates no folder along the way.
    QVERIFY(!QFileInfo::exists(dir.file(QStringLiteral("missing"))));
    QVERIFY(QFileInfo(dir.file(QStringLiteral("folder"))).isDir());
    // After a failed Apri the archive counts as unopened.
    QVERIFY_THROWS_EXCEPTION(AccessError, archive.NumeroSchede());
}

void TestCatalogue::openReadOnlyFileFails() {
    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    const QByteArray content = rawBytes(sampleRecord(QStringLiteral("kept")));
    QVERIFY(writeFile(path, content));
    // Read bits only, for owner, group and others.
    QVERIFY(QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Gives the owner write permission back when the test ends, including through QSKIP or a
    // failed check.
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner); });

    if (canOpenForWriting(path)) {
        QSKIP(
            "Running with rights that ignore read-only files (root): cannot check a read-only "
            "catalogue");
    }

    TArchivio archive;
    QVERIFY_THROWS_EXCEPTION(AccessError, archive.Apri(path));
    // The refused Apri left the content unchanged.
    QCOMPARE(readFile(path), content);
}

void TestCatalogue::openInReadOnlyFolderFails() {
    TestFolder dir;
    const QString folder = dir.file(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(folder));
    // The owner may list and enter the folder but not create files in it.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });

    if (canCreateIn(folder)) {
        QSKIP(
            "Running with rights that ignore folder permissions (root): cannot check a read-only "
            "folder");
    }

    const QString path = folder + QStringLiteral("/Monete.dat");
    TArchivio archive;
    QVERIFY_THROWS_EXCEPTION(AccessError, archive.Apri(path));
    // No catalogue file appears in the locked folder.
    QVERIFY(!QFileInfo::exists(path));
}

void TestCatalogue::unopenedArchiveFails() {
    TArchivio archive;
    QVERIFY_THROWS_EXCEPTION(AccessError, archive.NumeroSchede());
    QVERIFY_THROWS_EXCEPTION(AccessError, archive.LeggiScheda(1));
    // Each call must throw before any Apri.
    QVERIFY_THROWS_EXCEPTION(AccessError, archive.AccodaScheda(TSchedaMoneta{}));

    // Closed is the same as never opened.
    TestFolder dir;
    // Apri on the missing file creates it empty.
    archive.Apri(dir.file(QStringLiteral("Monete.dat")));
    archive.Chiudi();
    QVERIFY_THROWS_EXCEPTION(AccessError, archive.AccodaScheda(TSchedaMoneta{}));
    // The refused append after Chiudi left the file at zero bytes.
    QCOMPARE(QFileInfo(dir.file(QStringLiteral("Monete.dat"))).size(), qint64(0));
}

// ---------------------------------------------------------------------------------------------
// Photos

void TestCatalogue::photoFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QString>("relative");
    // FileFoto joins the program folder, Foto_Monete/, the trimmed name, _Foto_, the position and
    // .jpg: " Monete " and 12 give Foto_Monete/Monete_Foto_12.jpg.
    QTest::newRow("blanks around name") << QStringLiteral(" Monete ") << qint64(12)
                                        << QStringLiteral("Foto_Monete/Monete_Foto_12.jpg");
    QTest::newRow("first record") << QStringLiteral("Monete") << qint64(1)
                                  << QStringLiteral("Foto_Monete/Monete_Foto_1.jpg");
    QTest::newRow("controls around, blank inside")
        << QStringLiteral("\tMia Raccolta\r\n") << qint64(305)
        << QStringLiteral("Foto_Monete/Mia Raccolta_Foto_305.jpg");
    QTest::newRow("large position") << QStringLiteral("Euro") << qint64(10000)
                                    << QStringLiteral("Foto_Monete/Euro_Foto_10000.jpg");
}

void TestCatalogue::photoFileName() {
    QFETCH(QString, name);
    QFETCH(qint64, position);
    QFETCH(QString, relative);
    // The program folder already ends with a slash and is used as given, blank included.
    const QString program = QStringLiteral("/opt/Vantorio dir/");
    QCOMPARE(FileFoto(program, name, position), program + relative);
}

void TestCatalogue::readPhotoFallsBack_data() {
    QTest::addColumn<QByteArray>("fileContent");
    QTest::addColumn<bool>("createFile");
    QTest::newRow("no photo file") << QByteArray() << false;
    QTest::newRow("garbage in .jpg") << QByteArray("this is not a picture\x00\x01\x02", 24) << true;
    QTest::newRow("empty .jpg") << QByteArray() << true;
}

void TestCatalogue::readPhotoFallsBack() {
    QFETCH(QByteArray, fileContent);
    QFETCH(bool, createFile);

    TestFolder dir;
    const QString program = dir.path();
    // TestFolder's path ends in a separator, since names are appended to it directly.
    const QString photoDir = program + QStringLiteral("Foto_Monete");
    if (createFile) {
        QVERIFY(QDir().mkdir(photoDir));
        QVERIFY(writeFile(photoDir + QStringLiteral("/Monete_Foto_3.jpg"), fileContent));
    }
    // An odd size and colour, so a returned fallback cannot be mistaken for a picture read from
    // disk.
    QImage fallback(31, 17, QImage::Format_RGB32);
    fallback.fill(QColor(10, 200, 30));

    const QImage shown = LeggiFoto(program, QStringLiteral("Monete"), 3, fallback);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, fallback);
    // The folder must exist afterwards in every row, so in the no-file row LeggiFoto itself makes
    // it.
    QVERIFY(QFileInfo(photoDir).isDir());
}

void TestCatalogue::photoForAreaIsSmallButWholeOnDemand_data() {
    QTest::addColumn<QSize>("photo");  // as stored; empty: garbage in the file; invalid: no file
    QTest::addColumn<bool>("turned");  // the file asks to be turned a quarter (camera tag)
    QTest::addColumn<bool>("readFault");
    QTest::addColumn<QSize>("shown");
    // 1600 x 1200 fits the 308 x 308 area at 308 / 1600 = 0.1925, and 1200 * 0.1925 = 231, giving
    // 308 x 231.
    QTest::newRow("camera photo") << QSize(1600, 1200) << false << false << QSize(308, 231);
    // The taller side sets the scale: 900 * 308 / 1400 = 198.
    QTest::newRow("portrait") << QSize(900, 1400) << false << false << QSize(198, 308);
    // Turned upright the photo is 1200 x 1600, so it is shown as 231 x 308.
    QTest::newRow("turned by its tag") << QSize(1600, 1200) << true << false << QSize(231, 308);
    // A photo smaller than the area is not enlarged.
    QTest::newRow("smaller than the area") << QSize(40, 30) << false << false << QSize(40, 30);
    // The fallback is 12 x 12, so every unreadable row shows at that size.
    QTest::newRow("no file") << QSize() << false << false << QSize(12, 12);
    QTest::newRow("not a picture") << QSize(0, 0) << false << false << QSize(12, 12);
    QTest::newRow("read fails") << QSize(1600, 1200) << false << true << QSize(12, 12);
}

// The area gets the photo at its own size to show; zoom, save and the card get the whole photo,
// exactly as LeggiFoto reads it; an unreadable photo is the fallback for both.
void TestCatalogue::photoForAreaIsSmallButWholeOnDemand() {
    QFETCH(QSize, photo);
    QFETCH(bool, turned);
    QFETCH(bool, readFault);
    QFETCH(QSize, shown);

    TestFolder dir;
    const QString program = dir.path();
    const QString name = QStringLiteral("Monete");
    const QString file = FileFoto(program, name, 4);
    // QSize(0, 0) is valid but empty and marks the not-a-picture row; QSize() is invalid and means
    // no file at all.
    if (photo.isEmpty() && photo.isValid()) {
        QVERIFY(QDir().mkdir(program + QStringLiteral("Foto_Monete")));
        QVERIFY(writeFile(file, QByteArray("non è una foto")));
    } else if (turned) {
        // As a camera writes it: an EXIF block whose orientation tag (6) asks for a quarter turn.
        QVERIFY(ScriviFoto(program, name, 4, twoColourImage(photo.width(), photo.height())));
        const QByteArray exif(
            "\xFF\xE1\x00\x22"
            "Exif\0\0MM\0\x2A\0\0\0\x08"
            "\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0",
            36);
        // The block goes right after the first two bytes, the start marker that
        // writePhotoIsJpegAtOwnSize checks ScriviFoto writes.
        QVERIFY(writeFile(file, readFile(file).insert(2, exif)));
        // Qt's reader must see the quarter turn, or this row would not test turning.
        QCOMPARE(QImageReader(file).transformation(), QImageIOHandler::TransformationRotate90);
    } else if (photo.isValid()) {
        QVERIFY(ScriviFoto(program, name, 4, twoColourImage(photo.width(), photo.height())));
    }
    QImage fallback(12, 12, QImage::Format_RGB32);
    fallback.fill(QColor(1, 2, 3));

    FotoPerArea forArea;
    {
        // The read fault lasts only while LeggiFotoPerArea runs; whole() is called after it has
        // ended.
        std::optional<InjectedFault> fault;
        if (readFault) {
            fault.emplace(Fault::Read);
        }
        forArea = LeggiFotoPerArea(program, name, 4, QSize(308, 308), fallback);
    }
    QCOMPARE(forArea.shown.size(), shown);
    const QImage whole = forArea.whole();
    // QSize() and QSize(0, 0) both count as empty, so this covers the no-file and not-a-picture
    // rows.
    if (photo.isEmpty() || readFault) {
        QCOMPARE(whole, fallback);
        QCOMPARE(forArea.shown, fallback);
        return;
    }
    // size is the whole photo's size upright, so width and height swap in the turned row.
    QCOMPARE(forArea.size, turned ? photo.transposed() : photo);
    // whole() must equal a plain LeggiFoto of the same record, orientation included.
    QCOMPARE(whole, LeggiFoto(program, name, 4, fallback));
    // The same picture, the same way up.
    for (const QPointF at :
         {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        QVERIFY(near(forArea.shown.pixel(int(at.x() * shown.width()), int(at.y() * shown.height())),
                     whole.pixel(int(at.x() * whole.width()), int(at.y() * whole.height()))));
    }
}

void TestCatalogue::writePhotoIsJpegAtOwnSize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1600 x 1200") << 1600 << 1200;
    QTest::newRow("portrait 900 x 1400") << 900 << 1400;
    QTest::newRow("tiny 18 x 7") << 18 << 7;
}

// The photo is kept at its own size: no scaling to the picture area on the way to disk.
void TestCatalogue::writePhotoIsJpegAtOwnSize() {
    QFETCH(int, width);
    QFETCH(int, height);

    TestFolder dir;
    const QString program = dir.path();
    const QImage photo = twoColourImage(width, height);
    // The blanks around the name are trimmed, so the file is Monete_Foto_7.jpg.
    QVERIFY(ScriviFoto(program, QStringLiteral(" Monete "), 7, photo));

    const QString file = program + QStringLiteral("Foto_Monete/Monete_Foto_7.jpg");
    const QByteArray bytes = readFile(file);
    QVERIFY(bytes.size() > 4);
    // The file starts with the JPEG start-of-image marker.
    QCOMPARE(bytes.left(2), QByteArray("\xFF\xD8", 2));

    const QImage fallback(5, 5, QImage::Format_RGB32);
    const QImage back = LeggiFoto(program, QStringLiteral("Monete"), 7, fallback);
    // Read back at its own size, even 1600 x 1400, which is larger than any picture area.
    QCOMPARE(back.size(), QSize(width, height));
    // A quarter of the way across is in the red half, three quarters across in the blue half.
    QVERIFY(near(back.pixel(width / 4, height / 2), qRgb(220, 20, 20)));
    QVERIFY(near(back.pixel(width * 3 / 4, height / 2), qRgb(20, 20, 220)));
}

void TestCatalogue::writePhotoReplacesPrevious() {
    TestFolder dir;
    const QString program = dir.path();
    QVERIFY(ScriviFoto(program, QStringLiteral("Monete"), 2, twoColourImage(1600, 1200)));
    // The second photo goes to the same name as the first.
    QVERIFY(ScriviFoto(program, QStringLiteral("Monete"), 2, twoColourImage(40, 30)));

    // With a null fallback, a failed read would give a null image and fail the size check.
    const QImage back = LeggiFoto(program, QStringLiteral("Monete"), 2, QImage());
    QCOMPARE(back.size(), QSize(40, 30));
    // Only the photo itself is left: no temporary file from the replacement.
    QCOMPARE(QDir(program + QStringLiteral("Foto_Monete")).entryList(QDir::Files),
             QStringList{QStringLiteral("Monete_Foto_2.jpg")});
}

// A plain file where the photo folder should be: writing fails, reading shows the fallback, and
// the file is left alone.
void TestCatalogue::photoFolderBlockedByFile() {
    TestFolder dir;
    const QString program = dir.path();
    const QString blocker = program + QStringLiteral("Foto_Monete");
    // A plain file takes the photo folder's name.
    QVERIFY(writeFile(blocker, QByteArray("not a folder")));

    // ScriviFoto reports the failure by returning false, without throwing.
    QVERIFY(!ScriviFoto(program, QStringLiteral("Monete"), 1, twoColourImage(20, 10)));

    QImage fallback(12, 12, QImage::Format_RGB32);
    fallback.fill(QColor(1, 2, 3));
    QCOMPARE(LeggiFoto(program, QStringLiteral("Monete"), 1, fallback), fallback);

    QVERIFY(QFileInfo(blocker).isFile());
    QCOMPARE(readFile(blocker), QByteArray("not a folder"));
}

void TestCatalogue::writePhotoFailureKeepsEarlier_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("link");  // "": a plain earlier photo file
    // One row per write fault, each against a plain earlier photo.
    for (const auto& [name, fault] : kWriteFaults) {
        QTest::newRow(name) << fault << QString();
    }
    // Fault::Read fails nothing here: only the link refuses the write.
    QTest::newRow("link to a file outside") << Fault::Read << "fuori.jpg";
    // The link's target does not exist, so writing through it would create a file in the outside
    // folder.
    QTest::newRow("dangling link") << Fault::Read << "manca.jpg";
}

// A photo that cannot be stored leaves the earlier one byte for byte, writes nothing through a
// link, and leaves nothing else in the photo folder.
void TestCatalogue::writePhotoFailureKeepsEarlier() {
    QFETCH(Fault, fault);
    QFETCH(QString, link);
    TestFolder dir;
    TestFolder outside;
    const QString program = dir.path();
    const QString photos = photoFolder(program);
    const QString photo = FileFoto(program, QStringLiteral("Monete"), 2);
    const QByteArray earlier("earlier photo");
    QVERIFY(QDir().mkpath(photos));
    if (link.isEmpty()) {
        QVERIFY(writeFile(photo, earlier));
    } else {
        QVERIFY(writeFile(outside.file(QStringLiteral("fuori.jpg")), earlier));
        // The photo's name becomes a link into another folder; in the dangling row its target is
        // absent.
        QVERIFY(QFile::link(outside.file(link), photo));
    }
    const QStringList before = filesIn(photos);
    {
        const InjectedFault injected(fault, 1000);
        QVERIFY(!ScriviFoto(program, QStringLiteral("Monete"), 2, twoColourImage(800, 600)));
    }
    // The photo folder lists the same names as before, so nothing temporary is left.
    QCOMPARE(filesIn(photos), before);
    if (link.isEmpty()) {
        QCOMPARE(readFile(photo), earlier);
    } else {
        // The link stays a link and is not replaced by a file.
        QVERIFY(QFileInfo(photo).isSymLink());
        // The outside folder gains no file, and the link's target keeps its bytes.
        QCOMPARE(filesIn(outside.path()), QStringList{QStringLiteral("fuori.jpg")});
        QCOMPARE(readFile(outside.file(QStringLiteral("fuori.jpg"))), earlier);
    }
}

// ---------------------------------------------------------------------------------------------
// Whole-file scans

void TestCatalogue::scanVisitsWholeRecords_data() {
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("tail");  // bytes of a partial record after them
    for (const bool mapped : {true, false}) {
        const char* how = mapped ? "mapped" : "read";
        QTest::addRow("%s, every record", how) << mapped << false << 1300 << 0;
        QTest::addRow("%s, every record, partial tail", how) << mapped << false << 1300 << 1000;
        // 3223 tail bytes are one short of a whole record, so a scan that rounded up would visit a
        // record 1301.
        QTest::addRow("%s, filtered", how) << mapped << true << 1300 << 3223;
        QTest::addRow("%s, one record", how) << mapped << false << 1 << 0;
        // 3000 bytes and no whole record: nothing is visited, though mapsFile expects the file to
        // be mapped.
        QTest::addRow("%s, partial record only", how) << mapped << false << 0 << 3000;
        // An empty file is not mapped even when mapping is allowed, and nothing is visited.
        QTest::addRow("%s, empty file", how) << mapped << true << 0 << 0;
    }
}

// Both ways give every whole record once, in order, with its position, and nothing of a
// partial one; a filter sees its fields and the visitor the shown ones.
void TestCatalogue::scanVisitsWholeRecords() {
    QFETCH(bool, mapped);
    QFETCH(bool, filtered);
    QFETCH(int, records);
    QFETCH(int, tail);

    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    QVERIFY(writeFile(path, numberedCatalogue(records) + QByteArray(tail, 'x')));
    // Set before mapsFile, which must agree with the chosen way.
    allowMapping(mapped);
    const auto restore = qScopeGuard([] { allowMapping(true); });
    QCOMPARE(mapsFile(path), mapped && records + tail > 0);

    QList<qint64> visited;
    QList<qint64> wrong;
    // Checks are gathered rather than asserted here, since a QCOMPARE inside the lambda would
    // return only from the lambda.
    const RecordVisitor visit = [&](qint64 position, const TSchedaMoneta& record) {
        visited.append(position);
        if (!visitedRight(position, record, filtered)) {
            wrong.append(position);
        }
    };
    if (filtered) {
        scanRecords(path, italianRecords(), visit);
    } else {
        scanRecords(path, visit);
    }

    // Positions 1..records, keeping only multiples of 3 when filtered.
    QList<qint64> expected;
    for (qint64 position = 1; position <= records; ++position) {
        if (!filtered || position % 3 == 0) {
            expected.append(position);
        }
    }
    QCOMPARE(visited, expected);
    QCOMPARE(wrong, QList<qint64>());
}

void TestCatalogue::scanEndsAtShortenedFile_data() {
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<qint64>("newSize");
    // 1500 records: 1500 * 3224 = 4,836,000 bytes.
    const qint64 kept = 1500LL * kBytesPerRecord;
    for (const bool mapped : {true, false}) {
        const char* how = mapped ? "mapped" : "read";
        QTest::addRow("%s, cut between records", how) << mapped << false << kept;
        // 4,837,700 bytes still hold 1500 whole records.
        QTest::addRow("%s, cut inside a record", how) << mapped << false << kept + 1700;
        // Rounded up to a multiple of 4096: 4,837,376 bytes, 1376 past record 1500, so still 1500
        // whole records.
        QTest::addRow("%s, cut at a page", how) << mapped << false << (kept + 4095) / 4096 * 4096;
        // With the filter, the multiples of 3 up to 1500: 500 visits.
        QTest::addRow("%s, filtered, cut inside a record", how) << mapped << true << kept + 100;
    }
}

// Another program shortens the catalogue while it is scanned (here from inside the visitor,
// early on): the scan ends at the last whole record of the shorter file, without a crash, and
// what it visited is as written.
void TestCatalogue::scanEndsAtShortenedFile() {
    QFETCH(bool, mapped);
    QFETCH(bool, filtered);
    QFETCH(qint64, newSize);

    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    // 2500 records, so the cut to about 1500 removes a thousand records the scan must not reach.
    const qint64 records = 2500;
    QVERIFY(writeFile(path, numberedCatalogue(records)));
    allowMapping(mapped);
    const auto restore = qScopeGuard([] { allowMapping(true); });
    // The file is never empty here, so mapping follows the switch alone.
    QCOMPARE(mapsFile(path), mapped);

    QList<qint64> visited;
    QList<qint64> wrong;
    bool resized = false;
    const RecordVisitor visit = [&](qint64 position, const TSchedaMoneta& record) {
        // The first visit shortens the file, so nearly the whole scan runs over the cut file.
        if (visited.isEmpty()) {
            resized = QFile::resize(path, newSize);
        }
        visited.append(position);
        if (!visitedRight(position, record, filtered)) {
            wrong.append(position);
        }
    };
    if (filtered) {
        scanRecords(path, italianRecords(), visit);
    } else {
        scanRecords(path, visit);
    }

    // The resize must have happened, or the row proves nothing.
    QVERIFY(resized);
    QList<qint64> expected;
    // newSize / 3224 rounds down to the last whole record.
    for (qint64 position = 1; position <= newSize / kBytesPerRecord; ++position) {
        if (!filtered || position % 3 == 0) {
            expected.append(position);
        }
    }
    QCOMPARE(visited, expected);
    QCOMPARE(wrong, QList<qint64>());
}

void TestCatalogue::scanReadFault_data() {
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<int>("nth");  // the record whose read fails
    for (const bool mapped : {true, false}) {
        const char* how = mapped ? "mapped" : "read";
        QTest::addRow("%s, first read", how) << mapped << 1;
        QTest::addRow("%s, second read", how) << mapped << 2;
        QTest::addRow("%s, in a later block", how) << mapped << 1500;
    }
}

// A failed read ends the scan with AccessError; what was visited before is the catalogue's
// beginning, as written.
void TestCatalogue::scanReadFault() {
    QFETCH(bool, mapped);
    QFETCH(int, nth);

    TestFolder dir;
    const QString path = dir.file(QStringLiteral("Monete.dat"));
    const qint64 records = 2500;
    QVERIFY(writeFile(path, numberedCatalogue(records)));
    allowMapping(mapped);
    const auto restore = qScopeGuard([] {
        allowMapping(true);
        // Clears the armed read failure so it cannot fire in a later test.
        diskio::clearFaults();
    });
    QCOMPARE(mapsFile(path), mapped);

    QList<qint64> visited;
    QList<qint64> wrong;
    // Armed only after the file is written and probed; the test then expects the scan's nth read
    // to fail.
    diskio::failAt(diskio::Step::Read, nth);
    QVERIFY_THROWS_EXCEPTION(AccessError,
                             scanRecords(path, [&](qint64 position, const TSchedaMoneta& record) {
                                 visited.append(position);
                                 if (!visitedRight(position, record, false)) {
                                     wrong.append(position);
                                 }
                             }));

    // Exactly nth - 1 records come before the failure; with nth = 1 nothing is visited.
    QCOMPARE(visited.size(), qsizetype(nth - 1));
    for (qsizetype i = 0; i < visited.size(); ++i) {
        // The visited records are 1, 2, ... in order, with no gap.
        QCOMPARE(visited[i], qint64(i + 1));
    }
    QCOMPARE(wrong, QList<qint64>());
}

// ---------------------------------------------------------------------------------------------
// Replaced files

void TestCatalogue::replacingFileFailureKeepsTarget_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("no space, new file") << Fault::NoSpace << false;
    QTest::newRow("no space, earlier file") << Fault::NoSpace << true;
    QTest::newRow("short write") << Fault::ShortWrite << true;
    QTest::newRow("write") << Fault::Write << true;
    QTest::newRow("flush") << Fault::Flush << true;
    QTest::newRow("sync") << Fault::Sync << true;
    QTest::newRow("close") << Fault::Close << true;
    QTest::newRow("rename") << Fault::Rename << true;
    QTest::newRow("none") << Fault::Read << true;  // a read fault does not touch a write
}

// Any failing step leaves the earlier file byte for byte and nothing beside it.
void TestCatalogue::replacingFileFailureKeepsTarget() {
    QFETCH(Fault, fault);
    QFETCH(bool, targetExists);
    TestFolder dir;
    const QString target = dir.path() + QStringLiteral("bersaglio.dat");
    const QByteArray before("earlier content");
    if (targetExists) {
        QVERIFY(writeFile(target, before));
        // Owner read and write only, so copied rights can be told from the defaults of a new file.
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    const QStringList filesBefore = filesIn(dir.path());
    const QByteArray content(64 * 1024, 'x');
    // Only the Read row expects commit to succeed.
    const bool succeeds = fault == Fault::Read;
    {
        // The fault and the ReplacingFile both end with this block, so the checks below see the
        // folder after both are gone.
        InjectedFault injected(fault, 1000);
        ReplacingFile file(target);
        // open must succeed under every fault. The result of write is not checked, so commit alone
        // reports the failure.
        QVERIFY(file.open());
        file.write(content);
        QCOMPARE(file.commit(), succeeds);
    }
    if (succeeds) {
        QCOMPARE(readFile(target), content);
        // The earlier file's rights, not the defaults of a new file.
        const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // Group and other read bits are off and owner write is on, as on the earlier file.
        QCOMPARE(QFileInfo(target).permissions() & (others | QFileDevice::WriteOwner),
                 QFileDevice::Permissions(QFileDevice::WriteOwner));
    } else {
        // A failed new file leaves no target, and a failed replacement leaves the earlier one.
        QCOMPARE(QFileInfo::exists(target), targetExists);
        if (targetExists) {
            QCOMPARE(readFile(target), before);
        }
    }
    // No temporary file is left beside the target in any row.
    QCOMPARE(filesIn(dir.path()), filesBefore);
}

// A link placed where the file goes is never written through, before or at the rename.
void TestCatalogue::replacingFileNeverFollowsLink() {
    TestFolder dir;
    const QString outside = dir.path() + QStringLiteral("fuori.txt");
    const QString target = dir.path() + QStringLiteral("bersaglio.dat");
    QVERIFY(writeFile(outside, "outside"));
    // The target's name is already a link before open, so open refuses it.
    QVERIFY(QFile::link(outside, target));
    ReplacingFile refused(target);
    QVERIFY(!refused.open());

    QVERIFY(QFile::remove(target));
    ReplacingFile late(target);
    QVERIFY(late.open());
    QVERIFY(late.write(QByteArray("new")));
    // The link appears between write and commit. commit must fail without renaming over the link
    // or writing through it.
    QVERIFY(QFile::link(outside, target));
    QVERIFY(!late.commit());
    QCOMPARE(readFile(outside), QByteArray("outside"));
    QVERIFY(QFileInfo(target).isSymLink());
    // Only the link and the outside file remain; no temporary file is left.
    QCOMPARE(filesIn(dir.path()), QStringList({"bersaglio.dat", "fuori.txt"}));
}

// Generates main, which runs every test slot of TestCatalogue. The moc include that follows is
// needed because TestCatalogue, with Q_OBJECT, is declared in this .cpp.
QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
