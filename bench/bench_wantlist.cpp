// Building the want list (sorted lines of the flagged records) against a sequential read of the
// same catalogue.
// Usage: bench_wantlist <catalogue.num>

#include <cstdio>

#include <QFileInfo>

#include "BenchCommon.h"
#include "Riepilogo.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_wantlist <catalogue.num>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const qint64 size = QFileInfo(path).size();
    std::printf("catalogue %s: %lld bytes, %lld records\n", qPrintable(path),
                static_cast<long long>(size), static_cast<long long>(size / kRecordSize));

    qsizetype found = 0;
    const bench::Pair built = bench::bestOfInTurns(
        [&] {
            QStringList lines;
            collectMancolista(path, lines);
            sortRighe(lines);
            found = lines.size();
        },
        [&] { bench::readSequentially(path); });
    const QByteArray label = QStringLiteral("want list (%1 lines)").arg(found).toUtf8();
    bench::printPair(label.constData(), built);
    return 0;
}
