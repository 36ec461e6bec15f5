#include "ExportWriter.h"

#include <algorithm>
#include <cstring>

#include <QFileInfo>
#include <QIODevice>

#include "Archivio.h"
#include "Cp1252.h"
#include "DiskIo.h"
#include "RecordScan.h"
#include "Scheda.h"

// clang-format off
const std::array<ExportColumn, kExportColumnCount> kExportColumns = {{
    {"colNum",            "N.",                       60,  false, 0},
    {"colDescrizione",    "Descrizione moneta",       250, false, 350},
    {"colCodice",         "Codice moneta",            180, false, 200},
    {"colNazione",        "Nazione",                  200, false, 250},
    {"colAnno",           "Anno di conio",            150, false, 200},
    {"colZecca",          "Zecca",                    200, false, 250},
    {"colPeriodo",        "Periodo di circolazione",  200, false, 250},
    {"colTiratura",       "Tiratura",                 180, true,  200},
    {"colTipologia",      "Tipologia",                200, false, 250},
    {"colMateriale",      "Materiale",                200, false, 250},
    {"colQuotazione",     "Quotazione",               180, false, 200},
    {"colRaffigurazione", "Raffigurazione",           250, true,  350},
    {"colDisegnatore",    "Disegnatore",              200, true,  250},
    {"colCatalogo",       "Catalogo",                 200, true,  250},
    {"colLuogo",          "Luogo di conservazione",   200, true,  250},
    {"colColori",         "Colori",                   200, false, 250},
    {"colContorno",       "Contorno",                 200, true,  250},
    {"colPossessore",     "Possessore",               200, true,  250},
    {"colDritto",         "Dritto",                   200, true,  250},
    {"colVerso",          "Rovescio",                 200, true,  250},
    {"colRarita",         "Rarità",                   200, true,  250},
    {"colCondizioni",     "Stato di conservazione",   200, true,  250},
    {"colPeso",           "Peso",                     180, true,  200},
    {"colDiametro",       "Diametro",                 180, true,  200},
    {"colSpessore",       "Spessore",                 180, true,  200},
    {"colNote",           "Note",                     300, true,  350},
    {"colMancolista",     "Mancolista",               120, false, 120},
}};
// clang-format on

namespace {

static_assert(kExportedCells == kWantListField + 1, "columns 1 to 26 are fields 1 to 26");

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

constexpr QByteArrayView kHead =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook>"
    "<x:ExcelWorksheets>"
    "<x:ExcelWorksheet>"
    "<x:Name>Catalogo Monete</x:Name>"
    "<x:WorksheetOptions>"
    "<x:Selected/>"
    "<x:Panes>"
    "<x:Pane>"
    "<x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow>"
    "</x:Pane>"
    "</x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions>"
    "</x:ExcelWorksheet>"
    "</x:ExcelWorksheets>"
    "</x:ExcelWorkbook>"
    "</xml><![endif]-->"
    "</head>"
    "<body>"
    "<table x:str>"
    "<tr>";
constexpr QByteArrayView kHeaderCellOpen =
    "<td style=\"text-align: left; font-weight: bold;\" width=";
constexpr QByteArrayView kCellClose = "</td>";
constexpr QByteArrayView kRowClose = "</tr>";
constexpr QByteArrayView kTail = "</table></body></html>";

// A data row is these joints with the 26 cell texts between them. Spreadsheets that ignore the
// table's x:str honour the cell's own number format "@" (text): without it "0012", "1.000",
// "1e5" or a date become numbers and "=SUM(1;2)" a formula.
constexpr char kRowStart[] = "<tr><td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
constexpr char kBetween[] = "</td><td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
constexpr char kRowEnd[] = "</td></tr>";
constexpr std::size_t kRowJoints =
    sizeof kRowStart - 1 + (kExportedCells - 1) * (sizeof kBetween - 1) + sizeof kRowEnd - 1;

template <std::size_t N>
char* copyLiteral(char* out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

// What a cell byte becomes in the file: "&", "<" and ">" as entities, so the spreadsheet shows
// the text as stored; a line break stored inside a field as a character reference, so the file
// stays one line. Every other byte is written as it is.
constexpr QByteArrayView kEntityText[] = {{}, "&amp;", "&lt;", "&gt;", "&#13;", "&#10;"};
constexpr std::size_t kLongestEntity = 5;
constexpr std::array<std::uint8_t, 256> kEntityOf = [] {
    std::array<std::uint8_t, 256> entity{};
    entity['&'] = 1;
    entity['<'] = 2;
    entity['>'] = 3;
    entity['\r'] = 4;
    entity['\n'] = 5;
    return entity;
}();

// Whether any of the eight bytes of word is one that becomes an entity.
constexpr bool anyEntity(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::uint64_t found = 0;
    for (const unsigned char special : {'&', '<', '>', '\r', '\n'}) {
        const std::uint64_t x = word ^ (kOnes * special);
        found |= (x - kOnes) & ~x & kHighs;  // high bit set where x has a zero byte
    }
    return found != 0;
}

std::uint64_t wordAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Most cells hold no byte that becomes an entity; look at them eight bytes at a time.
bool plainText(QByteArrayView text) {
    const char* const at = text.data();
    const qsizetype size = text.size();
    if (size < 8) {
        for (qsizetype i = 0; i < size; ++i) {
            if (kEntityOf[static_cast<unsigned char>(at[i])] != 0) {
                return false;
            }
        }
        return true;
    }
    for (qsizetype i = 0; i + 8 <= size; i += 8) {
        if (anyEntity(wordAt(at + i))) {
            return false;
        }
    }
    return !anyEntity(wordAt(at + size - 8));
}

// Writes text escaped at out, which has room for kLongestEntity bytes per byte of text.
char* escapeInto(char* out, QByteArrayView text) {
    if (plainText(text)) {
        std::memcpy(out, text.data(), static_cast<std::size_t>(text.size()));
        return out + text.size();
    }
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char* const run = at;
        while (at < end && kEntityOf[static_cast<unsigned char>(*at)] == 0) {
            ++at;
        }
        std::memcpy(out, run, static_cast<std::size_t>(at - run));
        out += at - run;
        if (at < end) {
            const QByteArrayView entity = kEntityText[kEntityOf[static_cast<unsigned char>(*at)]];
            std::memcpy(out, entity.data(), static_cast<std::size_t>(entity.size()));
            out += entity.size();
            ++at;
        }
    }
    return out;
}

const QByteArray& headerRow() {
    static const QByteArray row = [] {
        QByteArray bytes;
        for (int c = 1; c < kExportColumnCount; ++c) {
            const ExportColumn& column = kExportColumns[static_cast<std::size_t>(c)];
            bytes += kHeaderCellOpen.toByteArray() + QByteArray::number(column.fileWidth) + '>' +
                     Cp1252::encode(QString::fromUtf8(column.header)) + kCellClose.toByteArray();
        }
        return bytes + kRowClose.toByteArray();
    }();
    return row;
}

}  // namespace

ExportGrid::ExportGrid(QObject* parent) : QAbstractTableModel(parent) {}

bool ExportGrid::load(const QString& path) {
    beginResetModel();
    pool_.clear();
    starts_.clear();
    lengths_.clear();
    edits_.clear();
    bool complete = true;
    qint64 count = 0;
    try {
        // Opening for reading and writing creates a missing catalogue and refuses one that
        // cannot be written, as every other user action does.
        TArchivio archivio;
        archivio.Apri(path);
        count = archivio.NumeroSchede();
        archivio.Chiudi();
        // Room for the widest rows (the exported fields' capacities): untouched capacity costs
        // address space only, and no row is ever moved.
        const qint64 maxRowBytes = kFields[kExportedCells].offset - kExportedCells;
        pool_.reserve(static_cast<std::size_t>(count * maxRowBytes));
        starts_.reserve(static_cast<std::size_t>(count));
        lengths_.reserve(static_cast<std::size_t>(count));
        scanRecords(path, [this, count](qint64 position, const TSchedaMoneta& record) {
            if (position > count) {
                return;  // appended after the count was taken: not part of this grid
            }
            if (diskio::faultHere(diskio::Step::Read)) {
                throw AccessError("lettura dell'archivio non riuscita");
            }
            const std::size_t start = pool_.size();
            starts_.push_back(static_cast<qint64>(start));
            Lengths& lengths = lengths_.emplace_back();
            std::array<QByteArrayView, kExportedCells> cells;
            std::size_t rowBytes = 0;
            for (int k = 0; k < kExportedCells; ++k) {
                const auto c = static_cast<std::size_t>(k);
                cells[c] = trimControlBytes(fieldBytes(record, k));
                lengths[c] = static_cast<std::uint8_t>(cells[c].size());
                rowBytes += static_cast<std::size_t>(cells[c].size());
            }
            // One growth per row (within the reserved room), then plain copies.
            pool_.resize(start + rowBytes);
            char* out = pool_.data() + start;
            for (const QByteArrayView cell : cells) {
                std::memcpy(out, cell.data(), static_cast<std::size_t>(cell.size()));
                out += cell.size();
            }
        });
    } catch (const AccessError&) {
        complete = false;
    }
    filled_ = static_cast<qsizetype>(lengths_.size());
    if (filled_ < count) {
        complete = false;  // the file shrank under us
    }
    while (static_cast<qint64>(lengths_.size()) < count) {
        starts_.push_back(static_cast<qint64>(pool_.size()));
        lengths_.emplace_back();
    }
    endResetModel();
    return complete;
}

int ExportGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lengths_.size());
}

int ExportGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kExportColumnCount;
}

QByteArrayView ExportGrid::storedCell(qsizetype row, int column) const {
    const Lengths& lengths = lengths_[static_cast<std::size_t>(row)];
    const auto cell = static_cast<std::size_t>(column - 1);
    qint64 offset = starts_[static_cast<std::size_t>(row)];
    for (std::size_t c = 0; c < cell; ++c) {
        offset += lengths[c];
    }
    return QByteArrayView(pool_.data() + offset, lengths[cell]);
}

void ExportGrid::rowBytes(qsizetype row, RowBytes& cells,
                          std::array<QByteArray, kExportedCells>& scratch) const {
    const Lengths& lengths = lengths_[static_cast<std::size_t>(row)];
    const char* at = pool_.data() + starts_[static_cast<std::size_t>(row)];
    for (std::size_t c = 0; c < cells.size(); ++c) {
        cells[c] = QByteArrayView(at, lengths[c]);
        at += lengths[c];
    }
    if (edits_.isEmpty()) {
        return;
    }
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const auto edit = edits_.constFind(key(row, static_cast<int>(c) + 1));
        if (edit != edits_.constEnd()) {
            scratch[c] = Cp1252::encode(*edit);
            cells[c] = scratch[c];
        }
    }
}

QVariant ExportGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    if (column == 0) {
        return row < filled_ ? QString::number(row + 1) : QString();
    }
    if (const auto edit = edits_.constFind(key(row, column)); edit != edits_.constEnd()) {
        return *edit;
    }
    const QByteArrayView cell = storedCell(row, column);
    return Cp1252::decode(cell.data(), cell.size());
}

QVariant ExportGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kExportColumnCount) {
        return {};
    }
    return QString::fromUtf8(kExportColumns[static_cast<std::size_t>(section)].header);
}

Qt::ItemFlags ExportGrid::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (kExportColumns[static_cast<std::size_t>(index.column())].editable) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool ExportGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    edits_.insert(key(index.row(), index.column()), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

ExportWriter::ExportWriter(QIODevice& device)
    : write_([&device](const char* data, qint64 size) { return device.write(data, size) == size; }),
      buffer_(kBufferSize) {}

ExportWriter::ExportWriter(ReplacingFile& file)
    : write_([&file](const char* data, qint64 size) { return file.write(data, size); }),
      buffer_(kBufferSize) {}

void ExportWriter::flush() {
    if (used_ == 0) {
        return;
    }
    const auto wanted = static_cast<qint64>(used_);
    used_ = 0;
    if (!write_(buffer_.data(), wanted)) {
        throw ExportError("scrittura del file di esportazione non riuscita");
    }
}

char* ExportWriter::room(std::size_t size) {
    if (used_ + size > buffer_.size()) {
        flush();
    }
    return buffer_.data() + used_;
}

void ExportWriter::put(QByteArrayView bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    if (size > buffer_.size()) {
        flush();
        if (!write_(bytes.data(), bytes.size())) {
            throw ExportError("scrittura del file di esportazione non riuscita");
        }
        return;
    }
    std::memcpy(room(size), bytes.data(), size);
    used_ += size;
}

void ExportWriter::putEscaped(QByteArrayView text) {
    // A long typed cell goes in pieces that fit the buffer escaped.
    constexpr qsizetype kPiece = kBufferSize / (2 * kLongestEntity);
    while (!text.isEmpty()) {
        const QByteArrayView piece = text.first(std::min(text.size(), kPiece));
        text = text.sliced(piece.size());
        char* out = room(static_cast<std::size_t>(piece.size()) * kLongestEntity);
        used_ = static_cast<std::size_t>(escapeInto(out, piece) - buffer_.data());
    }
}

void ExportWriter::writeHead() {
    put(kHead);
    put(headerRow());
}

void ExportWriter::writeRow(const ExportGrid::RowBytes& cells) {
    std::size_t worst = kRowJoints;
    for (const QByteArrayView cell : cells) {
        worst += static_cast<std::size_t>(cell.size()) * kLongestEntity;
    }
    if (worst > buffer_.size()) {
        // Only a typed cell can be this long: write it piece by piece.
        put(QByteArrayView(kRowStart));
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) {
                put(QByteArrayView(kBetween));
            }
            putEscaped(trimControlBytes(cells[c]));
        }
        put(QByteArrayView(kRowEnd));
        return;
    }
    // One reservation for the whole row; no bounds checks per piece.
    char* out = copyLiteral(room(worst), kRowStart);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) {
            out = copyLiteral(out, kBetween);
        }
        out = escapeInto(out, trimControlBytes(cells[c]));
    }
    out = copyLiteral(out, kRowEnd);
    used_ = static_cast<std::size_t>(out - buffer_.data());
}

void ExportWriter::writeTail() {
    put(kTail);
    flush();
}

namespace {

void writeRows(const ExportGrid& grid, ExportWriter& writer) {
    writer.writeHead();
    ExportGrid::RowBytes cells;
    std::array<QByteArray, kExportedCells> scratch;
    const int rows = grid.rowCount();
    for (int row = 0; row < rows; ++row) {
        grid.rowBytes(row, cells, scratch);
        writer.writeRow(cells);
    }
    writer.writeTail();
}

}  // namespace

void writeExport(const ExportGrid& grid, QIODevice& device) {
    ExportWriter writer(device);
    writeRows(grid, writer);
}

void writeExport(const ExportGrid& grid, ReplacingFile& file) {
    ExportWriter writer(file);
    writeRows(grid, writer);
}

void saveExport(const ExportGrid& grid, const QString& path) {
    // A file the user made read-only stays as it is, as writing into it in place would. The
    // owner's bit says what the user chose whatever rights this process has.
    const QFileInfo previous(path);
    if (previous.exists() &&
        (!(previous.permissions() & QFileDevice::WriteOwner) || !previous.isWritable())) {
        throw ExportError("il file di esportazione è di sola lettura");
    }
    // Written beside the file and renamed over it only once it is whole and on disk: a full
    // disk or a file held open elsewhere leaves the earlier export as it was, never a cut-off
    // table or an empty file.
    ReplacingFile file(path);
    if (!file.open()) {
        throw ExportError("creazione del file di esportazione non riuscita");
    }
    writeExport(grid, file);
    if (!file.commit()) {
        throw ExportError("salvataggio del file di esportazione non riuscito");
    }
}
