// Vantorio: a catalogue of coins with photos, for collectors and students of numismatics.

#include <QDir>

#include "Archivio_Euro_01.h"
#include "QtPlatform.h"

namespace {

// Until the start screen can choose one, the editor works on the first catalogue of the program
// folder, or on a new one.
QString firstCatalogue(const QString& folder) {
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.num")}, QDir::Files, QDir::Name);
    return names.isEmpty() ? QStringLiteral("Monete.num") : names.first();
}

}  // namespace

int main(int argc, char** argv) {
    // Draw in software: no graphics-card acceleration is needed or assumed.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    Applicazione app(argc, argv);
    installItalianTranslations(app);
    QtPlatform platform;
    app.setPlatform(&platform);

    const QString folder = platform.programFolder();
    const QString file = firstCatalogue(folder);
    TfrmArchivio_Euro_01 editor(platform);
    editor.setCatalogue(folder + file, file.left(file.size() - 4));
    QObject::connect(&editor, &TfrmArchivio_Euro_01::closed, &app, &QCoreApplication::quit);
    editor.showMaximized();
    return app.exec();
}
