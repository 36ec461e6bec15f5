// Photo loading: the input is the record's photo file, or a picture the user loads. Whatever
// the bytes, reading gives the photo or the fallback, and a photo that loads can be stored and
// loaded again.

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>

#include "Foto.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The picture formats come from plug-ins, found through the application object.
    static QCoreApplication app(*argc, *argv);
    // Every broken picture would print the decoder's complaint.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.*=false"));
    FUZZ_CHECK(QDir().mkpath(photoFolder(fuzzFolder())));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString folder = fuzzFolder();
    const QString path = FileFoto(folder, QStringLiteral("Prova"), 1);
    writeWhole(path, inputBytes(data, size));

    QImage fallback(4, 4, QImage::Format_RGB32);
    fallback.fill(Qt::red);
    const QImage photo = LeggiFoto(folder, QStringLiteral("Prova"), 1, fallback);
    FUZZ_CHECK(!photo.isNull());

    const QImage loaded = loadImage(path);
    if (loaded.isNull()) {
        FUZZ_CHECK(photo == fallback);
        return 0;
    }
    FUZZ_CHECK(photo.size() == loaded.size());
    // Huge pictures cost time, not coverage: store back only the small ones.
    if (loaded.width() * static_cast<qint64>(loaded.height()) <= 512 * 512) {
        FUZZ_CHECK(ScriviFoto(folder, QStringLiteral("Prova"), 2, loaded));
        const QImage again = LeggiFoto(folder, QStringLiteral("Prova"), 2, fallback);
        FUZZ_CHECK(again.size() == loaded.size());
    }
    return 0;
}
