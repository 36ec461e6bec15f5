// The search ("Cerca") with two criteria, producing the sorted result lines, against a
// sequential read of the same catalogue and, where SQLite is at hand, against a LIKE query over
// the same rows in a database (the fields of the result lines read from each row); then the memory
// and scrolling of a result list that holds every record, in the list view the screens use. Usage:
// QT_QPA_PLATFORM=offscreen bench_search <catalogue.num> [country key] [year key]

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>

#include "BenchCommon.h"
#include "BenchSqlite.h"
#include "ResultPanel.h"
#include "Riepilogo.h"
#include "RiepilogoModel.h"

namespace {

constexpr int kNazione = 2;
constexpr int kAnno = 3;

QStringList search(const QString& path, const SearchCriteria& criteria) {
    QStringList lines;
    collectMatches(path, criteria, lines);
    sortRighe(lines);
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_search <catalogue.num> [country key] [year key]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString country = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("ital");
    const QString year = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("19");
    const qint64 size = QFileInfo(path).size();
    std::printf("catalogue %s: %lld bytes, %lld records\n", qPrintable(path),
                static_cast<long long>(size), static_cast<long long>(size / kRecordSize));

    // Memory first, while the heap has not yet held lists of earlier runs.
    const SearchCriteria everything;
    const long before = bench::residentKb();
    {
        RiepilogoModel model;
        QWidget window;
        QListView* view = makeListaRiepilogo(&window, &model);
        view->setGeometry(0, 0, 801, 273);
        window.resize(801, 273);
        window.show();
        QApplication::processEvents();
        const long empty = bench::residentKb();

        // One fill for the memory figure: a second list built while the first is shown would
        // count twice.
        const double fill = bench::millisecondsOf([&] {
            model.setLines(search(path, everything));
            view->scrollToTop();
            view->viewport()->repaint();
        });
        QApplication::processEvents();
        const long full = bench::residentKb();
        std::printf("list of %lld lines: view %ld kB, lines and model %ld kB (%.1f MB)\n",
                    static_cast<long long>(model.lines().size()), empty - before, full - empty,
                    (full - empty) / 1024.0);
        std::printf("%-48s %9.1f ms (first run)\n", "search listing all, model set, first paint",
                    fill);

        // Scrolling: jump page by page through the whole list, painting each page.
        QScrollBar* bar = view->verticalScrollBar();
        const int pages = 200;
        const double scroll = bench::bestOf([&] {
            for (int p = 0; p <= pages; ++p) {
                bar->setValue(static_cast<int>(static_cast<qint64>(bar->maximum()) * p / pages));
                view->viewport()->repaint();
            }
        });
        std::printf("%-48s %9.3f ms per page\n", "scroll and paint", scroll / (pages + 1));
    }

    const auto read = [&] { bench::readSequentially(path); };
    SearchCriteria two;
    two.add(kNazione, country);
    two.add(kAnno, year);
    qsizetype found = 0;
    qsizetype all = 0;
    std::vector<std::function<void()>> runs = {[&] { found = search(path, two).size(); },
                                               [&] { all = search(path, everything).size(); },
                                               read};
    QStringList files = {path};
#ifdef VANTORIO_BENCH_SQLITE
    QTemporaryDir folder;
    const QString dbPath = folder.filePath(QStringLiteral("catalogue.db"));
    bench::SqliteCopy db(path, dbPath);
    qint64 rowsTwo = -1;
    qint64 rowsAll = -1;
    if (db.ok()) {
        files.append(dbPath);
        // LIKE folds ASCII letters only and finds the key anywhere in the trimmed text, as the
        // search does.
        runs.push_back([&] {
            rowsTwo = db.rows(
                "SELECT Codice, Descrizione, Nazione, Catalogo, Anno FROM schede "
                "WHERE Nazione LIKE ?1 ESCAPE '\\' AND Anno LIKE ?2 ESCAPE '\\'",
                {bench::containsPattern(country), bench::containsPattern(year)});
        });
        runs.push_back([&] {
            rowsAll = db.rows("SELECT Codice, Descrizione, Nazione, Catalogo, Anno FROM schede");
        });
    }
#else
    std::printf("SQLite not found at build time: no database comparison\n");
#endif

    const auto compare = [&](const char* state) {
        std::printf("%s:\n", state);
        const std::vector<double> best = bench::bestOfEachInTurns(runs);
        const double queryTwo = best.size() > 3 ? best[3] : 0;
        const double queryAll = best.size() > 4 ? best[4] : 0;
#ifdef VANTORIO_BENCH_SQLITE
        if (db.ok() && (rowsTwo != found || rowsAll != all)) {
            std::printf("SQLite found %lld and %lld rows: the semantics differ\n",
                        static_cast<long long>(rowsTwo), static_cast<long long>(rowsAll));
        }
#endif
        const QByteArray twoLabel = QStringLiteral("search Nazione '%1' + Anno '%2' (%3 lines)")
                                        .arg(country, year)
                                        .arg(found)
                                        .toUtf8();
        bench::printAgainst(twoLabel.constData(), best[0], best[2], queryTwo);
        const QByteArray allLabel =
            QStringLiteral("search, no criteria (%1 lines)").arg(all).toUtf8();
        bench::printAgainst(allLabel.constData(), best[1], best[2], queryAll);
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
