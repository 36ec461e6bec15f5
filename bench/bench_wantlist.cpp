// Building the want list (sorted lines of the flagged records) against a sequential read of the
// same catalogue and, where SQLite is at hand, against a query for the flagged rows of the same
// records in a database.
// Usage: bench_wantlist <catalogue.num>

#include <cstdio>

#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchCommon.h"
#include "BenchSqlite.h"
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
    std::vector<std::function<void()>> runs = {[&] {
                                                   QStringList lines;
                                                   collectMancolista(path, lines);
                                                   sortRighe(lines);
                                                   found = lines.size();
                                               },
                                               [&] { bench::readSequentially(path); }};
    QStringList files = {path};
#ifdef VANTORIO_BENCH_SQLITE
    QTemporaryDir folder;
    const QString dbPath = folder.filePath(QStringLiteral("catalogue.db"));
    bench::SqliteCopy db(path, dbPath);
    qint64 rows = -1;
    if (db.ok()) {
        files.append(dbPath);
        // The flag is stored trimmed, so equality is the want-list test.
        runs.push_back([&] {
            rows = db.rows(
                "SELECT Codice, Descrizione, Nazione, Catalogo, Anno FROM schede "
                "WHERE Mancolista = ?1",
                {kFlagYes});
        });
    }
#else
    std::printf("SQLite not found at build time: no database comparison\n");
#endif
    const auto compare = [&](const char* state) {
        std::printf("%s:\n", state);
        const std::vector<double> best = bench::bestOfEachInTurns(runs);
#ifdef VANTORIO_BENCH_SQLITE
        if (db.ok() && rows != found) {
            std::printf("SQLite found %lld rows: the semantics differ\n",
                        static_cast<long long>(rows));
        }
#endif
        const QByteArray label = QStringLiteral("want list (%1 lines)").arg(found).toUtf8();
        bench::printAgainst(label.constData(), best[0], best[1], best.size() > 2 ? best[2] : 0);
    };
    compare("files cached as found (a file just written may be cached in small pieces)");
    bool refilled = true;
    for (const QString& file : files) {
        refilled = bench::refillCache(file) && refilled;
    }
    if (refilled) {
        compare("files cached as after reading them from disk");
    }
    return 0;
}
