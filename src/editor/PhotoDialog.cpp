/*
 * Asks for a JPEG save path through the platform's dialog and completes a name typed without an
 * extension, e.g. "Monete" becomes "Monete.jpg".
 */
#include "PhotoDialog.h"

#include <QFileInfo>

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
