// The export writer: the input is a catalogue file. The grid shows each stored field trimmed,
// and the export file is one line, the head, one row per record and the tail, every cell's
// markup characters written as entities.

#include <QBuffer>

#include "Cp1252.h"
#include "ExportWriter.h"
#include "FuzzSupport.h"
#include "RecordScan.h"
#include "Scheda.h"

namespace {

constexpr std::size_t kMaxInput = 24 * kRecordSize + 100;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = inputBytes(data, std::min(size, kMaxInput));
    const QString path = fuzzFolder() + QStringLiteral("Esporta.num");
    writeWhole(path, bytes);

    ExportGrid grid;
    FUZZ_CHECK(grid.load(path));
    const qsizetype records = bytes.size() / kRecordSize;
    FUZZ_CHECK(grid.rowCount() == records);

    scanRecords(path, [&](qint64 position, const TSchedaMoneta& record) {
        const int row = static_cast<int>(position - 1);
        FUZZ_CHECK(grid.data(grid.index(row, 0)).toString() == QString::number(position));
        for (int column = 1; column < kExportColumnCount; ++column) {
            const QString shown = grid.data(grid.index(row, column)).toString();
            FUZZ_CHECK(shown == fieldText(record, column - 1));
        }
    });

    // A typed cell, taken from the input, goes out escaped like the stored ones.
    if (records > 0) {
        const QModelIndex note = grid.index(0, kExportColumnCount - 2);
        FUZZ_CHECK(grid.setData(note, Cp1252::decode(bytes.left(400))));
    }

    QBuffer buffer;
    FUZZ_CHECK(buffer.open(QIODevice::WriteOnly));
    writeExport(grid, buffer);
    const QByteArray out = buffer.data();
    FUZZ_CHECK(out.startsWith("<html "));
    FUZZ_CHECK(out.endsWith("</table></body></html>"));
    FUZZ_CHECK(!out.contains('\n') && !out.contains('\r'));
    FUZZ_CHECK(out.count("<tr>") == records + 1);
    FUZZ_CHECK(out.count("</td>") == (records + 1) * kExportedCells);
    FUZZ_CHECK(out.count('<') == out.count('>'));
    return 0;
}
