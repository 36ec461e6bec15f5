#pragma once

#include <functional>

#include <QByteArray>
#include <QImage>
#include <QString>

// Photos live in "Foto_Monete" below the program folder, one JPEG per record, named after the
// catalogue and the record's position. The caller owns the picture area: these operations
// only move pictures between files and QImages.

inline constexpr int kPlaceholderSide = 308;

QString photoFolder(const QString& programFolder);
// programFolder ends with a separator; name is trimmed, the position has no leading zeros.
QString FileFoto(const QString& programFolder, const QString& name, qint64 position);

// The record's photo, or a copy of the fallback when the folder or the file cannot be used.
QImage LeggiFoto(const QString& programFolder, const QString& name, qint64 position,
                 const QImage& fallback);

// The record's photo for a picture area of `box` pixels, as LeggiFoto gives it but decoded only
// as far as the area needs: `shown` is the photo at the size that fits the box (a camera photo
// decodes several times faster so), `whole` the photo itself, decoded from the same bytes read
// once, for zoom, save, export and the card. The fallback is both when the photo cannot be read.
struct FotoPerArea {
    QSize size;  // of the whole photo
    QImage shown;
    std::function<QImage()> whole;
};
FotoPerArea LeggiFotoPerArea(const QString& programFolder, const QString& name, qint64 position,
                             QSize box, const QImage& fallback);

// Writes the picture as the record's photo file (JPEG), replacing it. False on any failure.
bool ScriviFoto(const QString& programFolder, const QString& name, qint64 position,
                const QImage& photo);

// A picture file of any common format, or a null image if it cannot be decoded.
QImage loadImage(const QString& path);
// Writes a JPEG file at exactly that path, whatever its extension. False on any failure.
bool saveJpeg(const QImage& image, const QString& path);
// Writes the picture to path in format (empty: the one the file's extension names; quality -1:
// the codec's default). The file is replaced only when every step succeeded: false leaves an
// earlier file at path as it was and nothing beside it. A link at path is never written through.
bool writePicture(const QImage& image, const QString& path, QByteArray format = {},
                  int quality = -1);
