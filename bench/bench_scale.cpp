// One operation of the scale table on a catalogue, through the real screens, with its paint:
// prints its wall time and the memory it takes above the idle process: the peak of the process's
// own (anonymous) resident memory during the operation, sampled every millisecond, less the same
// figure before it. Pages of a mapped catalogue are the system's file cache, shared and
// reclaimable, and are not counted. tools/scale_table.sh runs it.
// Usage: bench_scale <search|wantlist|open|step|slideshow|export> <catalogue.num>
//   search: "ital" in the country; step: Next onto the last record; slideshow: the step that
//   shows the last record; export: fill the grid, write Archivio_Monete.xls beside the catalogue.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "Archivio.h"
#include "Archivio_Euro_01.h"
#include "BenchCommon.h"
#include "BenchPlatform.h"
#include "ExpEuro_01.h"
#include "Mancolista_Euro_01.h"
#include "Slideshow_Euro_01.h"
#include "TrovaEuro_01.h"
#include "Widgets.h"

namespace {

// Samples RssAnon until stopped and keeps its peak.
class AnonPeak final {
public:
    AnonPeak()
        : sampler_([this] {
              while (!stop_.load()) {
                  peak_.store(std::max(peak_.load(), anonKb()));
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~AnonPeak() { finish(); }
    long finish() {
        stop_.store(true);
        if (sampler_.joinable()) {
            sampler_.join();
        }
        peak_.store(std::max(peak_.load(), anonKb()));
        return peak_.load();
    }
    static long anonKb() { return bench::statusKb("RssAnon:"); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long> peak_{0};
    std::thread sampler_;
};

TSchedaMoneta recordAt(const QString& path, qint64 position) {
    TArchivio catalogue;
    catalogue.Apri(path);
    TSchedaMoneta record = catalogue.LeggiScheda(position);
    catalogue.Chiudi();
    return record;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(
            stderr,
            "usage: bench_scale <search|wantlist|open|step|slideshow|export> <catalogue>\n");
        return 2;
    }
    const QByteArray op = argv[1];
    const QFileInfo info(QString::fromLocal8Bit(argv[2]));
    const QString path = info.absoluteFilePath();
    const qint64 count = info.size() / kRecordSize;
    BenchPlatform platform(info.absolutePath() + QLatin1Char('/'));
    if (count < 2) {
        std::fprintf(stderr, "a catalogue of at least 2 records, please\n");
        return 2;
    }

    std::unique_ptr<TfrmArchivio_Euro_01> editor;
    const auto openEditor = [&] {
        editor = std::make_unique<TfrmArchivio_Euro_01>(platform);
        editor->setCatalogue(path, info.completeBaseName());
        editor->resize(1280, 800);
        editor->show();
        QApplication::processEvents();
    };
    if (op != "open") {
        openEditor();
    }
    std::unique_ptr<QWidget> screen;
    QLabel* counter = nullptr;
    if (op == "step") {
        editor->MostraScheda(count - 1, recordAt(path, count - 1));
    } else if (op == "slideshow") {
        auto* show = new TfrmSlideshow_Euro_01(platform, *editor, nullptr);
        screen.reset(show);
        show->show();  // its timer never ticks: no event loop runs
        QApplication::processEvents();
        counter = show->findChild<QLabel*>(QStringLiteral("lblPosizione"));
        counter->setText(QString::number(count - 1));
    } else if (op == "search") {
        auto* search = new TfrmTrovaEuro_01(platform, *editor, nullptr);
        screen.reset(search);
        search->show();
        QApplication::processEvents();
        search->findChild<QLineEdit*>(QStringLiteral("txtNazione"))
            ->setText(QStringLiteral("ital"));
    }
    QApplication::processEvents();

    const long idle = AnonPeak::anonKb();
    AnonPeak sampler;
    QElapsedTimer clock;
    clock.start();
    bool ok = true;
    if (op == "open") {
        openEditor();
    } else if (op == "step") {
        editor->cmdAvantiClick();
        editor->findChild<PictureView*>(QStringLiteral("imgFoto"))->repaint();
        ok = editor->catalogue().Posizione == count;
    } else if (op == "slideshow") {
        static_cast<TfrmSlideshow_Euro_01*>(screen.get())->cmdAvantiClick();
        screen->findChild<PictureView*>(QStringLiteral("imgFoto"))->repaint();
        ok = counter->text() == QString::number(count);
    } else if (op == "search") {
        auto* search = static_cast<TfrmTrovaEuro_01*>(screen.get());
        search->btnCercaMouseDown();
        search->btnCercaClick();
        search->repaint();
        ok = !search->righe().isEmpty();
    } else if (op == "wantlist") {
        auto* wanted = new TfrmMancolista_Euro_01(platform, *editor, nullptr);
        screen.reset(wanted);
        wanted->show();
        QApplication::processEvents();
        ok = !wanted->righe().isEmpty();
    } else if (op == "export") {
        auto* exporter = new TfrmExpEuro_01(platform, *editor, nullptr);
        screen.reset(exporter);
        exporter->show();
        QApplication::processEvents();
        exporter->cmdEsportaClick();
        ok = QFileInfo(platform.programFolder() + QStringLiteral("Archivio_Monete.xls")).size() > 0;
    } else {
        std::fprintf(stderr, "unknown operation %s\n", op.constData());
        return 2;
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const long peak = sampler.finish();
    if (!ok) {
        std::fprintf(stderr, "%s did not do its work\n", op.constData());
        return 1;
    }
    std::printf("%s ms %.2f above_idle_kb %ld\n", op.constData(), ms, peak - idle);
    return 0;
}
