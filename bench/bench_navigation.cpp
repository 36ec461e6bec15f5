// One navigation step in the record editor onto a record with a large photo: Next through its
// handler (open the catalogue, read the record, put it on the screen, load its photo, close)
// and the repaint of the photo area, against decoding that JPEG and scaling it to the area alone.
// Usage: bench_navigation <catalogue.num> [runs]
//   a catalogue with photos from tools/make_catalogue, e.g. make_catalogue DIR Nav 100 1 1600x1200

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>

#include "Archivio.h"
#include "Archivio_Euro_01.h"
#include "BenchCommon.h"
#include "BenchPlatform.h"
#include "Foto.h"
#include "Widgets.h"

namespace {}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_navigation <catalogue.num> [runs]\n");
        return 2;
    }
    const QFileInfo info(QString::fromLocal8Bit(argv[1]));
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    const QString folder = info.absolutePath() + QLatin1Char('/');
    const QString name = info.completeBaseName();
    const qint64 records = info.size() / kRecordSize;

    // The first record after record 1 that has a photo: Next steps onto it.
    qint64 position = 0;
    for (qint64 p = 2; p <= std::min<qint64>(records, 1000) && position == 0; ++p) {
        position = QFileInfo::exists(FileFoto(folder, name, p)) ? p : 0;
    }
    if (position == 0) {
        std::fprintf(stderr, "no record with a photo among the first 1000 of %s\n", argv[1]);
        return 1;
    }
    const QString photoFile = FileFoto(folder, name, position);
    const QSize photoSize = QImageReader(photoFile).size();

    BenchPlatform platform(folder);
    TfrmArchivio_Euro_01 editor(platform);
    editor.setCatalogue(info.absoluteFilePath(), name);
    editor.resize(1280, 800);
    editor.show();
    QApplication::processEvents();
    auto* area = editor.findChild<PictureView*>(QStringLiteral("imgFoto"));
    bench::PaintCounter counter;
    area->installEventFilter(&counter);
    TSchedaMoneta before;
    {
        TArchivio catalogue;
        catalogue.Apri(info.absoluteFilePath());
        before = catalogue.LeggiScheda(position - 1);
        catalogue.Chiudi();
    }

    bool ok = true;
    const auto step = [&] {
        editor.MostraScheda(position - 1, before);
        const int paints = counter.paints;
        QElapsedTimer clock;
        clock.start();
        editor.cmdAvantiClick();
        area->repaint();
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ok = ok && editor.catalogue().Posizione == position && counter.paints == paints + 1;
        return ms;
    };
    const QSize areaSize = area->size();
    const auto decode = [&] {
        QElapsedTimer clock;
        clock.start();
        QImageReader reader(photoFile);
        reader.setAutoTransform(true);
        const QImage scaled =
            reader.read().scaled(areaSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ok = ok && !scaled.isNull();
        return ms;
    };

    step();  // warm: the file and the photo in the page cache
    decode();
    std::vector<double> steps;
    std::vector<double> baseline;
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
        const double b = decode();
        const double s = step();
        steps.push_back(s);
        baseline.push_back(b);
        ratios.push_back(s / b);
    }
    if (!ok) {
        std::fprintf(stderr, "the step did not reach record %lld with one paint\n",
                     static_cast<long long>(position));
        return 1;
    }
    std::printf("Next onto record %lld of %lld, photo %d x %d, area %d x %d, %d runs in turns\n",
                static_cast<long long>(position), static_cast<long long>(records),
                photoSize.width(), photoSize.height(), areaSize.width(), areaSize.height(), runs);
    bench::printRow("step with paint", steps, " ms");
    bench::printRow("decode + scale the JPEG", baseline, " ms");
    bench::printRow("ratio (pair by pair)", ratios, "  ");
    std::printf("ratio of medians %.2f (goal: at or below 1.1)\n",
                bench::median(steps) / bench::median(baseline));
    return 0;
}
