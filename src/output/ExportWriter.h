#pragma once

// The spreadsheet export: the grid of the export screen as a table model, and the writer of the
// export file, an HTML table with spreadsheet markup on one single line in Windows-1252. The
// grid reads its cells from the catalogue when the view asks for them and the export reads the
// catalogue again as it writes, so memory grows with the typed changes, not with the catalogue.
// No widgets here.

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

#include "Scheda.h"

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

// The records of a catalogue as grid rows: row p - 1 holds record p. Cells are read from the
// catalogue when they are shown or exported, a few blocks of records at a time, so the grid
// holds only its typed changes and a small cache whatever the catalogue's size. Cells of
// editable columns may be changed; a change lives only here.
class ExportGrid final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ExportGrid(QObject* parent = nullptr);

    // Takes the catalogue's records as rows, in file order, and reads them through once: a
    // missing file is created empty; on an access failure the rows before the failing record
    // stay readable, the others of the counted ones stay empty, and false is returned.
    bool load(const QString& path);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The cells of columns 1 to 26 as Windows-1252 bytes.
    using RowBytes = std::array<QByteArrayView, kExportedCells>;
    // Calls visit for every row in order with its cells as shown: the stored text trimmed,
    // or the changed cell's text. The views are valid during the call only. A catalogue that
    // can no longer be read as it was at load throws ExportError; so does visit's own.
    void visitRows(const std::function<void(const RowBytes& cells)>& visit) const;

private:
    // A run of consecutive records read for display.
    struct Block {
        qint64 first = -1;  // row of its first record; -1: unused
        qint64 records = 0;
        std::uint64_t used = 0;
        std::vector<TSchedaMoneta> bytes;
    };

    const TSchedaMoneta* shownRecord(qsizetype row) const;
    static qint64 key(qsizetype row, int column) { return row * kExportColumnCount + column; }

    QString path_;
    qint64 count_ = 0;              // rows
    qint64 readable_ = 0;           // rows read at load before a failure; the rest show empty
    QHash<qint64, QString> edits_;  // changed cells, as typed
    mutable std::array<Block, 4> cache_;
    mutable std::uint64_t uses_ = 0;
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
