#include "ExportWriter.h"

#include <algorithm>
#include <cstring>

#include <QFile>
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
    if (text.isEmpty()) {
        return out;  // an empty view may have no data pointer at all
    }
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

namespace {

// Records per block read for display: a screenful or two of rows.
constexpr qint64 kBlockRecords = 64;

// Ends a scan early from inside its visit.
struct StopScan {};

// What a cell shows and exports of the stored record: the field's bytes trimmed at both ends.
QByteArrayView storedCell(const TSchedaMoneta& record, int column) {
    return trimControlBytes(fieldBytes(record, column - 1));
}

}  // namespace

bool ExportGrid::load(const QString& path) {
    beginResetModel();
    path_ = path;
    count_ = 0;
    readable_ = 0;
    edits_.clear();
    cache_ = {};
    bool complete = true;
    try {
        // Opening for reading and writing creates a missing catalogue and refuses one that
        // cannot be written, as every other user action does.
        TArchivio archivio;
        archivio.Apri(path);
        count_ = archivio.NumeroSchede();
        archivio.Chiudi();
        // One pass over the records finds how many can be read; the cells themselves are read
        // again when shown or exported.
        if (count_ > 0) {
            scanRecords(path, [this](qint64 position, const TSchedaMoneta&) {
                readable_ = position;
                if (position == count_) {
                    throw StopScan{};  // records appended since the count are not rows
                }
            });
        }
    } catch (const StopScan&) {
    } catch (const AccessError&) {
        complete = false;
    }
    if (readable_ < count_) {
        complete = false;  // a failure, or the file shrank under us
    }
    endResetModel();
    return complete;
}

int ExportGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(count_);
}

int ExportGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kExportColumnCount;
}

// The record of a readable row, from the recently shown blocks or read now with those around
// it; null when it cannot be read any more (the row then shows empty, as at load).
const TSchedaMoneta* ExportGrid::shownRecord(qsizetype row) const {
    ++uses_;
    for (Block& block : cache_) {
        if (block.first >= 0 && row >= block.first && row < block.first + kBlockRecords) {
            block.used = uses_;
            return row - block.first < block.records
                       ? &block.bytes[static_cast<std::size_t>(row - block.first)]
                       : nullptr;
        }
    }
    Block& block =
        *std::min_element(cache_.begin(), cache_.end(),
                          [](const Block& a, const Block& b) { return a.used < b.used; });
    block.first = row - row % kBlockRecords;
    block.used = uses_;
    block.records = 0;
    block.bytes.resize(static_cast<std::size_t>(kBlockRecords));
    // A failed read is remembered too, so one paint does not retry it for every cell.
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
        file.seek(block.first * kRecordSize)) {
        const qint64 wanted = std::min(kBlockRecords, readable_ - block.first) * kRecordSize;
        char* const into = reinterpret_cast<char*>(block.bytes.data());
        qint64 got = 0;
        while (got < wanted) {
            const qint64 n = file.read(into + got, wanted - got);
            if (n <= 0) {
                break;
            }
            got += n;
        }
        block.records = got / kRecordSize;
    }
    return row - block.first < block.records
               ? &block.bytes[static_cast<std::size_t>(row - block.first)]
               : nullptr;
}

void ExportGrid::visitRows(const std::function<void(const RowBytes& cells)>& visit) const {
    // The changed cells in row order, in the file's encoding, walked alongside the rows.
    std::vector<std::pair<qint64, QByteArray>> edits;
    edits.reserve(static_cast<std::size_t>(edits_.size()));
    for (auto edit = edits_.constBegin(); edit != edits_.constEnd(); ++edit) {
        edits.emplace_back(edit.key(), Cp1252::encode(edit.value()));
    }
    std::sort(edits.begin(), edits.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    auto nextEdit = edits.cbegin();
    RowBytes cells;
    qint64 row = 0;
    const auto emitRow = [&] {
        for (; nextEdit != edits.cend() && nextEdit->first / kExportColumnCount == row;
             ++nextEdit) {
            cells[static_cast<std::size_t>(nextEdit->first % kExportColumnCount - 1)] =
                nextEdit->second;
        }
        visit(cells);
        ++row;
    };
    if (readable_ > 0) {
        try {
            scanRecords(path_, [&](qint64, const TSchedaMoneta& record) {
                for (int c = 1; c <= kExportedCells; ++c) {
                    cells[static_cast<std::size_t>(c - 1)] = storedCell(record, c);
                }
                emitRow();
                if (row == readable_) {
                    throw StopScan{};
                }
            });
        } catch (const StopScan&) {
        } catch (const AccessError&) {
            throw ExportError("lettura dell'archivio non riuscita");
        }
        // Rows shown from records that are gone: writing them empty would not be what the grid
        // showed.
        if (row < readable_) {
            throw ExportError("l'archivio si è accorciato");
        }
    }
    // Rows that could not be read at load are empty, apart from what was typed into them.
    while (row < count_) {
        cells.fill(QByteArrayView());
        emitRow();
    }
}

QVariant ExportGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    if (column == 0) {
        return row < readable_ ? QString::number(row + 1) : QString();
    }
    if (const auto edit = edits_.constFind(key(row, column)); edit != edits_.constEnd()) {
        return *edit;
    }
    const TSchedaMoneta* record = row < readable_ ? shownRecord(row) : nullptr;
    if (record == nullptr) {
        return QString();
    }
    const QByteArrayView cell = storedCell(*record, column);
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
    grid.visitRows([&writer](const ExportGrid::RowBytes& cells) { writer.writeRow(cells); });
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
