// Writes a PNG of each screen, offscreen, on a sample catalogue, so the layout can be looked at.
// Usage: QT_QPA_PLATFORM=offscreen render_screens <output folder>

#include <QApplication>
#include <QDir>

#include "QtPlatform.h"
#include "Screens.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installItalianTranslations(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    for (const ScreenShot& shot : shootScreens()) {
        const QString path = out + QLatin1Char('/') + shot.name + QStringLiteral(".png");
        if (!shot.image.save(path)) {
            qCritical("cannot write %s", qPrintable(path));
            return 1;
        }
        qInfo("%s", qPrintable(path));
    }
    return 0;
}
