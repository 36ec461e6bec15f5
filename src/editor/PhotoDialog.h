#pragma once

// The save dialog for a photo, shared by the editor's photo export and the webcam screen.

#include <QString>

class Platform;
class QWidget;

// Asks where to save a JPEG photo; a name typed without an extension gets ".jpg". Empty when
// the person cancels.
QString askJpegFileName(Platform& platform, QWidget* parent);
