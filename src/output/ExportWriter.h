#pragma once

// The spreadsheet export: the grid of the export screen as a table model, and the writer of the
// export file, an HTML table with spreadsheet markup on one single line in Windows-1252. Cells
// are kept as the record's stored bytes and decoded only when the view asks for them, so a
// catalogue of any size costs little more than its free-text bytes. No widgets here.

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include <QAbstractTableModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

class QIODevice;
class ReplacingFile;

// One grid column: control name, header text (UTF-8), width on screen, whether typing may change
// it, and the width of its header cell in the export file (0: the column is not exported).
struct ExportColumn {
    const char* control;
    const char* header;
    int width;
    bool editable;
    int fileWidth;
};

inline constexpr int kExportColumnCount = 27;
// Column 0 is the row number; columns 1 to 26 are the record fields 1 to 26, in record order.
extern const std::array<ExportColumn, kExportColumnCount> kExportColumns;
inline constexpr int kExportedCells = kExportColumnCount - 1;

// The file's name in the program folder; every export replaces it.
inline const QString kExportFileName = QStringLiteral("Archivio_Monete.xls");

// Creating, writing or closing the export file failed.
class ExportError final : public std::runtime_error {
public:
    explicit ExportError(const char* what) : std::runtime_error(what) {}
};

// The records of a catalogue as grid rows: row p - 1 holds record p. Cells of editable columns
// may be changed; a change lives only here.
class ExportGrid final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ExportGrid(QObject* parent = nullptr);

    // Replaces the rows with the catalogue's records, in file order. A missing file is created
    // empty. On an access failure the rows already read stay, the others of the counted ones
    // stay empty, and false is returned.
    bool load(const QString& path);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    using RowBytes = std::array<QByteArrayView, kExportedCells>;
    // The cells of columns 1 to 26 as Windows-1252 bytes: views of the stored bytes, or of
    // scratch holding a changed cell's text. Valid until the next call with the same scratch.
    void rowBytes(qsizetype row, RowBytes& cells,
                  std::array<QByteArray, kExportedCells>& scratch) const;

private:
    using Lengths = std::array<std::uint8_t, kExportedCells>;

    QByteArrayView storedCell(qsizetype row, int column) const;
    static qint64 key(qsizetype row, int column) { return row * kExportColumnCount + column; }

    std::vector<char> pool_;        // trimmed cell bytes, row after row, cell after cell
    std::vector<qint64> starts_;    // where each row begins in pool_
    std::vector<Lengths> lengths_;  // each cell's length
    qsizetype filled_ = 0;          // rows read from the file; the rest stayed empty
    QHash<qint64, QString> edits_;  // changed cells, as typed
};

// Writes the export file's elements through a large buffer onto a device or a replacing file.
// Every write is checked; a failure throws ExportError.
class ExportWriter final {
public:
    explicit ExportWriter(QIODevice& device);
    explicit ExportWriter(ReplacingFile& file);
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;

    // The document head, the worksheet options and the header row.
    void writeHead();
    // One data row: each cell trimmed at both ends and marked as text, so no spreadsheet reads
    // it as a number, date or formula; "&", "<", ">" and the line-break characters are written
    // as entities, so the spreadsheet shows the text as stored and the file stays one line.
    void writeRow(const ExportGrid::RowBytes& cells);
    // The closing elements; everything buffered reaches the device.
    void writeTail();

private:
    // At least size free bytes at the end of the buffer; flushes first when needed.
    char* room(std::size_t size);
    void put(QByteArrayView bytes);
    void putEscaped(QByteArrayView text);
    void flush();

    // All bytes written, or false.
    std::function<bool(const char* data, qint64 size)> write_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

// The whole export of the grid's rows onto a device or a replacing file.
void writeExport(const ExportGrid& grid, QIODevice& device);
void writeExport(const ExportGrid& grid, ReplacingFile& file);
// The same into the file at path, which is replaced only once it is complete and on disk. A
// failure leaves the earlier file as it was, and so does a read-only earlier file, a link or a
// folder in its place: each throws ExportError.
void saveExport(const ExportGrid& grid, const QString& path);
