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
