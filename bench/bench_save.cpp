// The cost of a save that reaches the disk: 1,000 saves through TArchivio as the editor makes
// them (open, write one record, sync and close), appending and overwriting, against the same
// opens and writes through a plain QFile that closes without syncing.
// Usage: bench_save [folder for the scratch catalogue, default the current folder]

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Archivio.h"
#include "BenchCommon.h"

namespace {

constexpr int kSaves = 1000;

TSchedaMoneta record(int n) {
    TSchedaMoneta scheda;
    setFieldText(scheda, 0, QStringLiteral("Sesterzio n. %1").arg(n));
    setFieldText(scheda, 1, QStringLiteral("S-%1").arg(n));
    setFieldText(scheda, kWantListField, kFlagNo);
    return scheda;
}

// The catalogue back at kSaves records, so every run appends to the same length.
void reset(const QString& path) {
    QFile::resize(path, qint64(kSaves) * kRecordSize);
}

void plainWrite(const QString& path, qint64 offset, const TSchedaMoneta& scheda) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset) ||
        file.write(reinterpret_cast<const char*>(&scheda), kRecordSize) != kRecordSize) {
        std::fprintf(stderr, "plain write failed\n");
    }
    file.close();
}

void print(const char* what, bench::Pair times) {
    std::printf(
        "%-30s %8.1f ms  %6.3f ms/save   plain write+close %7.1f ms  %6.3f ms/save   "
        "ratio %.1f\n",
        what, times.operation, times.operation / kSaves, times.baseline, times.baseline / kSaves,
        times.operation / times.baseline);
}

}  // namespace

int main(int argc, char** argv) {
    const QString where = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTemporaryDir scratch(where + QStringLiteral("/bench_save-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "cannot make a scratch folder in %s\n", qPrintable(where));
        return 2;
    }
    const QString path = scratch.filePath(QStringLiteral("Monete.num"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            return 2;
        }
        for (int n = 1; n <= kSaves; ++n) {
            const TSchedaMoneta scheda = record(n);
            file.write(reinterpret_cast<const char*>(&scheda), kRecordSize);
        }
    }
    std::printf("%d saves of one %d-byte record in %s\n", kSaves, int(kRecordSize),
                qPrintable(scratch.path()));
    const TSchedaMoneta scheda = record(0);

    const bench::Pair appends = bench::bestOfInTurns(
        [&] {
            reset(path);
            for (int n = 0; n < kSaves; ++n) {
                TArchivio archivio;
                archivio.Apri(path);
                archivio.AccodaScheda(scheda);
                archivio.Chiudi();
            }
        },
        [&] {
            reset(path);
            for (int n = 0; n < kSaves; ++n) {
                plainWrite(path, QFile(path).size() / kRecordSize * kRecordSize, scheda);
            }
        });
    print("append, synced", appends);

    const bench::Pair overwrites = bench::bestOfInTurns(
        [&] {
            for (int n = 0; n < kSaves; ++n) {
                TArchivio archivio;
                archivio.Apri(path);
                archivio.ScriviScheda(n + 1, scheda);
                archivio.Chiudi();
            }
        },
        [&] {
            for (int n = 0; n < kSaves; ++n) {
                plainWrite(path, qint64(n) * kRecordSize, scheda);
            }
        });
    print("overwrite, synced", overwrites);
    return 0;
}
