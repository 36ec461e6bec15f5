#pragma once

// Saving a photo where the person chooses, shared by the editor's photo export and the webcam
// screen: the save dialog, and the checked write that leaves an earlier file whole on failure.

#include <QByteArray>
#include <QString>

class Platform;
class QImage;
class QWidget;

// Asks where to save a JPEG photo; a name typed without an extension gets ".jpg". Empty when
// the person cancels.
QString askJpegFileName(Platform& platform, QWidget* parent);

// Writes the picture to path in format (empty: the one the file's extension names; quality -1:
// the codec's default). The file is replaced only when every step succeeded: false leaves an
// earlier file at path as it was and nothing beside it. A link at path is never written through.
bool writePicture(const QImage& image, const QString& path, QByteArray format = {},
                  int quality = -1);
