// Writes the launcher icon as a hicolor theme tree: the SVG as the scalable icon and PNGs
// rendered from it at the usual sizes, since some menus and panels show only bitmaps.
// Usage: make_icons <icon.svg> <hicolor folder>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "DiskIo.h"
#include "Foto.h"

namespace {

// The theme's folders are made as needed; each file is replaced whole or not at all.
bool writeFile(const QString& path, const QByteArray& bytes) {
    return QDir().mkpath(QFileInfo(path).absolutePath()) && replaceFile(path, bytes);
}

bool writePng(const QString& path, const QImage& image) {
    return QDir().mkpath(QFileInfo(path).absolutePath()) && writePicture(image, path, "png");
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "Usage: make_icons <icon.svg> <hicolor folder>\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_icons: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QByteArray svg = source.readAll();
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "make_icons: not a valid SVG: %s\n", qPrintable(args[1]));
        return 1;
    }
    const QDir theme(args[2]);
    if (!writeFile(theme.filePath(QStringLiteral("scalable/apps/vantorio.svg")), svg)) {
        std::fprintf(stderr, "make_icons: cannot write the scalable icon\n");
        return 1;
    }
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        const QString path = theme.filePath(QStringLiteral("%1x%1/apps/vantorio.png").arg(size));
        if (!writePng(path, image)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
