#include "Foto.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include "DiskIo.h"
#include "Scheda.h"

namespace {

constexpr int kJpegQuality = 90;

bool ensurePhotoFolder(const QString& programFolder) {
    return QDir().mkpath(photoFolder(programFolder));
}

FotoPerArea fallbackPhoto(const QImage& fallback) {
    const QImage copy = fallback.copy();
    return {copy.size(), copy, [copy] { return copy; }};
}

// The picture in the bytes, at `scaledTo` (in the file's own orientation) when that is valid.
QImage decode(const QByteArray& bytes, QSize scaledTo = {}) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (scaledTo.isValid()) {
        reader.setScaledSize(scaledTo);
    }
    return reader.read();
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

bool writePicture(const QImage& image, const QString& path, QByteArray format, int quality) {
    if (format.isEmpty()) {
        format = QFileInfo(path).suffix().toLower().toLatin1();
    }
    if (image.isNull() || !QImageWriter::supportedImageFormats().contains(format)) {
        return false;  // an extension that names no format writes nothing
    }
    // Encoded whole first: the encoders do not report a short write to their device, our
    // checked write does. Written beside and renamed over, so a failed write never leaves half a
    // picture behind; a link at the path is refused, never written through.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        return false;
    }
    buffer.close();
    return replaceFile(path, bytes);
}

bool saveJpeg(const QImage& image, const QString& path) {
    return writePicture(image, path, "jpeg", kJpegQuality);
}

QImage LeggiFoto(const QString& programFolder, const QString& name, qint64 position,
                 const QImage& fallback) {
    if (!ensurePhotoFolder(programFolder)) {
        return fallback.copy();
    }
    QImage photo = loadImage(FileFoto(programFolder, name, position));
    return photo.isNull() ? fallback.copy() : photo;
}

FotoPerArea LeggiFotoPerArea(const QString& programFolder, const QString& name, qint64 position,
                             QSize box, const QImage& fallback) {
    if (!ensurePhotoFolder(programFolder) || diskio::faultHere(diskio::Step::Read)) {
        return fallbackPhoto(fallback);
    }
    QFile file(FileFoto(programFolder, name, position));
    if (!file.open(QIODevice::ReadOnly)) {
        return fallbackPhoto(fallback);
    }
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();  // before the rotation a camera tag asks for
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize size = turned ? stored.transposed() : stored;
    // A photo too large to be decoded whole is unreadable, as LeggiFoto finds it.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (!stored.isValid() || (limit > 0 && qint64(stored.width()) * stored.height() * 4 > limit)) {
        return fallbackPhoto(fallback);
    }
    if (size.width() <= box.width() && size.height() <= box.height()) {
        const QImage photo = decode(bytes);
        return photo.isNull() ? fallbackPhoto(fallback)
                              : FotoPerArea{photo.size(), photo, [photo] { return photo; }};
    }
    const QSize fitted = size.scaled(box, Qt::KeepAspectRatio);
    const QImage shown = decode(bytes, turned ? fitted.transposed() : fitted);
    if (shown.isNull()) {
        return fallbackPhoto(fallback);
    }
    return {size, shown, [bytes] { return decode(bytes); }};
}

bool ScriviFoto(const QString& programFolder, const QString& name, qint64 position,
                const QImage& photo) {
    return ensurePhotoFolder(programFolder) &&
           saveJpeg(photo, FileFoto(programFolder, name, position));
}
