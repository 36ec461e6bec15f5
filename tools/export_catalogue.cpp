// Writes a catalogue from a table of texts and exports it with the export screen's own code, so
// a check can open the export in a spreadsheet program and compare every cell with its text.
// Usage: export_catalogue <cells.tsv> <program folder>
//   cells.tsv: UTF-8, one record per line, the 26 exported fields separated by tabs.
// Writes <program folder>/Prova.num and <program folder>/Archivio_Monete.xls.

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "DiskIo.h"
#include "ExportWriter.h"
#include "Scheda.h"

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "export_catalogue: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        return fail("usage: export_catalogue <cells.tsv> <program folder>");
    }
    QFile cells(args[1]);
    if (!cells.open(QIODevice::ReadOnly)) {
        return fail("cannot read the table of texts");
    }
    const QString folder = QDir(args[2]).absolutePath() + QLatin1Char('/');
    if (!QDir().mkpath(folder)) {
        return fail("cannot create the program folder");
    }

    QByteArray catalogue;
    int line = 0;
    for (const QByteArray& row : cells.readAll().split('\n')) {
        ++line;
        if (row.isEmpty()) {
            continue;
        }
        const QStringList texts = QString::fromUtf8(row).split(QLatin1Char('\t'));
        if (texts.size() != kExportedCells) {
            std::fprintf(stderr, "export_catalogue: line %d has %lld fields, not %d\n", line,
                         static_cast<long long>(texts.size()), kExportedCells);
            return 1;
        }
        TSchedaMoneta record;
        for (int k = 0; k < kExportedCells; ++k) {
            setFieldText(record, k, texts[k]);
        }
        catalogue.append(reinterpret_cast<const char*>(&record), sizeof record);
    }

    const QString path = folder + QStringLiteral("Prova.num");
    ReplacingFile file(path);
    if (!file.open() || !file.write(catalogue) || !file.commit()) {
        return fail("cannot write the catalogue");
    }
    ExportGrid grid;
    if (!grid.load(path)) {
        return fail("cannot read the catalogue back");
    }
    try {
        saveExport(grid, folder + kExportFileName);
    } catch (const ExportError& error) {
        return fail(error.what());
    }
    std::printf("%s\n", qPrintable(folder + kExportFileName));
    return 0;
}
