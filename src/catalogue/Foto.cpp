#include "Foto.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>

#include "DiskIo.h"
#include "Scheda.h"

namespace {

constexpr int kJpegQuality = 90;

bool ensurePhotoFolder(const QString& programFolder) {
    return QDir().mkpath(photoFolder(programFolder));
}

}  // namespace

QString photoFolder(const QString& programFolder) {
    return programFolder + QStringLiteral("Foto_Monete");
}

QString FileFoto(const QString& programFolder, const QString& name, qint64 position) {
    return photoFolder(programFolder) + QLatin1Char('/') + trimControl(name) +
           QStringLiteral("_Foto_") + QString::number(position) + QStringLiteral(".jpg");
}

QImage loadImage(const QString& path) {
    if (diskio::faultHere(diskio::Step::Read)) {
        return {};
    }
    QImageReader reader(path);
    // Camera pictures carry their rotation as a tag: the coin shows upright, and is stored so.
    reader.setAutoTransform(true);
    return reader.read();
}

bool saveJpeg(const QImage& image, const QString& path) {
    if (image.isNull()) {
        return false;
    }
    // Encoded whole first: the encoder does not report a short write to its device, our checked
    // write does.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPG", kJpegQuality)) {
        return false;
    }
    buffer.close();
    // Written beside and renamed over, so a failed write never leaves half a photo behind; a
    // link at the path is refused, never written through.
    ReplacingFile file(path);
    return file.open() && file.write(jpeg) && file.commit();
}

QImage LeggiFoto(const QString& programFolder, const QString& name, qint64 position,
                 const QImage& fallback) {
    if (!ensurePhotoFolder(programFolder)) {
        return fallback.copy();
    }
    QImage photo = loadImage(FileFoto(programFolder, name, position));
    return photo.isNull() ? fallback.copy() : photo;
}

bool ScriviFoto(const QString& programFolder, const QString& name, qint64 position,
                const QImage& photo) {
    return ensurePhotoFolder(programFolder) &&
           saveJpeg(photo, FileFoto(programFolder, name, position));
}
