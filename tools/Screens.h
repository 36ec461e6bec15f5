#pragma once

// Pictures of the program's screens, taken offscreen on a sample program folder: looked at by
// developers (render_screens) and printed in the manual (make_manual).

#include <QImage>
#include <QList>
#include <QString>

struct ScreenShot {
    QString name;  // file-name-like, e.g. "avvio"
    QImage image;
};

// Every screen, in the order a user meets them. Needs a QApplication.
QList<ScreenShot> shootScreens();
