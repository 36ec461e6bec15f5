// Writes a catalogue from a table of texts and exports it with the export screen's own code, so
// a check can open the export in a spreadsheet program and compare every cell with its text.
// Usage: export_catalogue <cells.tsv> <program folder>
//   cells.tsv: UTF-8, one record per line, the 26 exported fields separated by tabs.
// Writes <program folder>/Prova.num and <program folder>/Archivio_Monete.xls. With "-" for
// cells.tsv only the export is written, from the Prova.num already there.

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "DiskIo.h"
#include "ExportWriter.h"
#include "Scheda.h"

namespace {

void complain(const char* what) {
    std::fprintf(stderr, "export_catalogue: %s\n", what);
}

// The records of the table of texts as the catalogue at path.
bool writeCatalogue(const QString& table, const QString& folder, const QString& path) {
    QFile cells(table);
    if (!cells.open(QIODevice::ReadOnly)) {
        complain("cannot read the table of texts");
        return false;
    }
    if (!QDir().mkpath(folder)) {
        complain("cannot create the program folder");
        return false;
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
            return false;
        }
        TSchedaMoneta record;
        for (int k = 0; k < kExportedCells; ++k) {
            setFieldText(record, k, texts[k]);
        }
        catalogue.append(reinterpret_cast<const char*>(&record), sizeof record);
    }

    if (!replaceFile(path, catalogue)) {
        complain("cannot write the catalogue");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        complain("usage: export_catalogue <cells.tsv>|- <program folder>");
        return 1;
    }
    const QString folder = QDir(args[2]).absolutePath() + QLatin1Char('/');
    const QString path = folder + QStringLiteral("Prova.num");
    if (args[1] != QLatin1String("-") && !writeCatalogue(args[1], folder, path)) {
        return 1;
    }
    ExportGrid grid;
    if (!grid.load(path)) {
        complain("cannot read the catalogue");
        return 1;
    }
    try {
        saveExport(grid, folder + kExportFileName);
    } catch (const ExportError& error) {
        complain(error.what());
        return 1;
    }
    std::printf("%s\n", qPrintable(folder + kExportFileName));
    return 0;
}
