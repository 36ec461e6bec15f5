// The baseline of bench_startup: an empty window of the login window's size, in a program
// linked with the same Qt modules and started the same way, that quits after its first paint.

#include <QApplication>
#include <QWidget>

#include "FirstPaint.h"

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(388, 405);
    quitAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
