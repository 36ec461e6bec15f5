#include "PhotoDialog.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include "DiskIo.h"
#include "Platform.h"

QString askJpegFileName(Platform& platform, QWidget* parent) {
    QString path = platform.saveFileName(
        parent, {QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
                 QStringLiteral("File Jpeg (*.jpg)|*.jpg"), QStringLiteral("Foto.jpg"), true});
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".jpg");
    }
    return path;
}

bool writePicture(const QImage& image, const QString& path, QByteArray format, int quality) {
    if (format.isEmpty()) {
        format = QFileInfo(path).suffix().toLower().toLatin1();
    }
    if (image.isNull() || !QImageWriter::supportedImageFormats().contains(format)) {
        return false;  // an extension that names no format writes nothing
    }
    // Encoded in memory first, so every byte reaches the file through one checked write.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        return false;
    }
    buffer.close();
    ReplacingFile file(path);
    return file.open() && file.write(bytes) && file.commit();
}
