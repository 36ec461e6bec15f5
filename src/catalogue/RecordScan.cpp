#include "RecordScan.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <QFile>

#include "Archivio.h"

namespace {

// About 3 MB per read: large enough that reading costs what the disk costs.
constexpr qint64 kBlockRecords = 1024;

}  // namespace

void scanRecords(const QString& path,
                 const std::function<void(qint64 position, const TSchedaMoneta& record)>& visit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        throw AccessError("apertura dell'archivio non riuscita");
    }
    std::vector<TSchedaMoneta> block(static_cast<std::size_t>(kBlockRecords));
    char* bytes = reinterpret_cast<char*>(block.data());
    const qint64 blockBytes = kBlockRecords * kRecordSize;
    qint64 position = 0;
    qint64 carried = 0;  // bytes of a record split across two reads
    for (;;) {
        const qint64 got = file.read(bytes + carried, blockBytes - carried);
        if (got < 0) {
            throw AccessError("lettura dell'archivio non riuscita");
        }
        const qint64 available = carried + got;
        const qint64 whole = available / kRecordSize;
        for (qint64 i = 0; i < whole; ++i) {
            visit(++position, block[static_cast<std::size_t>(i)]);
        }
        carried = available - whole * kRecordSize;
        if (got == 0) {
            break;  // end of file: a partial record left over is ignored
        }
        if (carried > 0) {
            std::memmove(bytes, bytes + whole * kRecordSize, static_cast<std::size_t>(carried));
        }
    }
}

QByteArrayView fieldBytes(const TSchedaMoneta& record, int k) {
    const FieldInfo& field = kFields.at(static_cast<std::size_t>(k));
    const auto* base = reinterpret_cast<const char*>(&record) + field.offset;
    const int length = std::min<int>(static_cast<std::uint8_t>(base[0]), field.capacity);
    return QByteArrayView(base + 1, length);
}
