// Vantorio: a catalogue of coins with photos, for collectors and students of numismatics.

#include "DiskIo.h"
#include "FirstPaint.h"
#include "Password.h"
#include "QtPlatform.h"
#include "ScreenSet.h"

int main(int argc, char** argv) {
    // A file-size limit then fails a write like a full disk instead of killing the program
    // with unsaved edits on screen.
    diskio::ignoreFileSizeSignal();
    // Draw in software: no graphics-card acceleration is needed or assumed.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    Applicazione app(argc, argv);
    installItalianTranslations(app);
    // Screens are hidden and shown in turn; only an exit action ends the program.
    app.setQuitOnLastWindowClosed(false);
    QtPlatform platform;
    app.setPlatform(&platform);

    ScreenSet screens(platform);
    QObject::connect(&screens, &ScreenSet::ended, &app, &QCoreApplication::quit);
    // For start-up timing only: quit once the login window has painted (bench/bench_startup).
    if (qEnvironmentVariableIsSet("VANTORIO_EXIT_AFTER_FIRST_PAINT")) {
        quitAfterFirstPaint(&screens.password());
    }
    screens.start();
    return app.exec();
}
