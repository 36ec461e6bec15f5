// Writes a PNG of each screen, offscreen, on a sample catalogue, so the layout can be looked at.
// Usage: QT_QPA_PLATFORM=offscreen render_screens <output folder>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include "Archivio.h"
#include "Archivio_Euro_01.h"
#include "Foto.h"
#include "QtPlatform.h"
#include "Zoom.h"

namespace {

// The real platform, with a sample program folder.
class SamplePlatform final : public Platform {
public:
    explicit SamplePlatform(QString folder) : folder_(std::move(folder)) {}
    using Platform::notice;
    NoticeButton notice(QWidget*, NoticeKind, const QString&, NoticeButtons) override {
        return NoticeButton::Ok;
    }
    QString openFileName(QWidget*, const FileDialogSpec&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogSpec&) override { return {}; }
    void shellOpen(const QString&) override {}
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QSize screenSize() const override { return {1280, 800}; }
    QString programFolder() const override { return folder_; }

private:
    QString folder_;
};

TSchedaMoneta sampleRecord() {
    const QStringList values = {
        QStringLiteral("2 euro commemorativo Trattati di Roma"),
        QStringLiteral("IT-2007-TR"),
        QStringLiteral("Italia"),
        QStringLiteral("2007"),
        QStringLiteral("Roma (R)"),
        QStringLiteral("2007 - oggi"),
        QStringLiteral("5.000.000"),
        QStringLiteral("Moneta commemorativa"),
        QStringLiteral("Nichelio"),
        QStringLiteral("4,50 €"),
        QStringLiteral("Il libro aperto dei Trattati"),
        QStringLiteral("Luciana De Simoni"),
        QStringLiteral("Catalogo Unificato"),
        QStringLiteral("Album blu, pagina 3"),
        QStringLiteral("Argento e oro"),
        QStringLiteral("Zigrinato"),
        QStringLiteral("Mario Rossi"),
        QStringLiteral("Libro aperto su pavimento"),
        QStringLiteral("Carta d'Europa"),
        QStringLiteral("Moneta non comune (NC)"),
        QStringLiteral("Fior di Conio (FDC)"),
        QStringLiteral("8,5 g"),
        QStringLiteral("25,75 mm"),
        QStringLiteral("2,2 mm"),
        QStringLiteral("Acquistata al convegno di Verona; confezione originale.")};
    TSchedaMoneta record;
    for (int k = 0; k < kFreeTextFields; ++k) {
        setFieldText(record, k, values[k]);
    }
    setFieldText(record, kWantListField, kFlagYes);
    return record;
}

QImage samplePhoto() {
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(QColor(0x30, 0x30, 0x38));
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gold(QPointF(700, 520), 520);
    gold.setColorAt(0, QColor(0xF6, 0xE2, 0x8C));
    gold.setColorAt(1, QColor(0x9C, 0x7A, 0x2A));
    painter.setBrush(gold);
    painter.setPen(QPen(QColor(0x6B, 0x52, 0x18), 18));
    painter.drawEllipse(QPointF(800, 600), 480, 480);
    painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 160, QFont::Bold));
    painter.drawText(QRect(320, 120, 960, 960), Qt::AlignCenter, QStringLiteral("2 €"));
    return photo;
}

void save(QWidget& widget, const QString& path) {
    widget.grab().save(path);
    qInfo("%s", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installItalianTranslations(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    QTemporaryDir sample;
    const QString folder = sample.path() + QLatin1Char('/');
    SamplePlatform platform(folder);

    ScriviFoto(folder, QStringLiteral("Monete"), 1, samplePhoto());
    TArchivio archivio;
    archivio.Apri(folder + QStringLiteral("Monete.num"));
    archivio.AccodaScheda(sampleRecord());
    archivio.Chiudi();

    TfrmArchivio_Euro_01 editor(platform);
    editor.setCatalogue(folder + QStringLiteral("Monete.num"), QStringLiteral("Monete"));
    editor.resize(1280, 760);
    editor.show();
    save(editor, out + QStringLiteral("/editor_vuoto.png"));
    editor.cmdPrimoClick();
    save(editor, out + QStringLiteral("/editor_scheda.png"));

    TfrmZoom zoom(platform, editor.photo(), &editor);
    zoom.resize(platform.screenSize());
    zoom.show();
    save(zoom, out + QStringLiteral("/zoom.png"));
    return 0;
}
