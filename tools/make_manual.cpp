// Writes the PDF manual from the help texts the windows show, illustrated with the screens.
// Usage: QT_QPA_PLATFORM=offscreen make_manual <Guida.pdf>

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include "HelpTopics.h"
#include "Maker.h"
#include "QtPlatform.h"
#include "Screens.h"

namespace {

class Manual final {
public:
    explicit Manual(const QList<ScreenShot>& shots) {
        for (const ScreenShot& shot : shots) {
            // Smaller pictures keep the file light; they are still sharp at print size.
            const QImage image = shot.image.width() > 1100
                                     ? shot.image.scaledToWidth(1100, Qt::SmoothTransformation)
                                     : shot.image;
            document_.addResource(QTextDocument::ImageResource,
                                  QUrl(QStringLiteral("img:") + shot.name), image);
            sizes_.insert(shot.name, image.size());
        }
    }

    void titlePage() {
        html_ += QStringLiteral(
                     "<p align='center' style='margin-top:120px; font-size:40pt; font-weight:bold; "
                     "color:#2B5C8A'>Vantorio</p>"
                     "<p align='center' style='font-size:18pt; color:#444444'>Guida all'utilizzo "
                     "del software</p>"
                     "<p align='center' style='font-size:12pt; color:#666666'>Cataloghi "
                     "fotografici di monete per collezionisti e studiosi di numismatica</p>"
                     "<p align='center' style='margin-top:40px'>%1</p>"
                     "<p align='center' style='margin-top:40px; font-size:10pt; "
                     "color:#666666'>%2<br>%3 &middot; %4</p>")
                     .arg(picture(QStringLiteral("avvio"), 560), kMakerName.toHtmlEscaped(),
                          kMakerSiteShown.toHtmlEscaped(), kMakerEmail.toHtmlEscaped());
    }

    // One chapter: the topic's title and paragraphs, pictures after the paragraphs named.
    void chapter(int number, const HelpTopic& topic,
                 const QList<QPair<int, QPair<QString, QString>>>& pictures) {
        QString title = topic.title;
        if (title.endsWith(QLatin1Char('.'))) {
            title.chop(1);
        }
        html_ += QStringLiteral(
                     "<h1 style='page-break-before:always; color:#2B5C8A; font-size:20pt'>%1. "
                     "%2</h1>")
                     .arg(number)
                     .arg(title.toHtmlEscaped());
        auto placePictures = [&](int after) {
            for (const auto& [paragraph, shot] : pictures) {
                if (paragraph == after) {
                    html_ += QStringLiteral("<p align='center'>%1<br><i>%2</i></p>")
                                 .arg(picture(shot.first, 520), shot.second.toHtmlEscaped());
                }
            }
        };
        placePictures(0);
        for (int i = 0; i < topic.paragraphs.size(); ++i) {
            html_ += QStringLiteral("<p align='justify' style='font-size:11pt'>%1</p>")
                         .arg(topic.paragraphs.at(i).toHtmlEscaped());
            placePictures(i + 1);
        }
    }

    bool write(const QString& path) {
        document_.setHtml(html_);
        document_.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        QPdfWriter writer(path);
        writer.setTitle(QStringLiteral("Vantorio - Guida all'utilizzo del software"));
        writer.setCreator(QStringLiteral("Vantorio"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
        document_.print(&writer);
        return QFile::exists(path);
    }

private:
    QString picture(const QString& name, int width) const {
        const QSize size = sizes_.value(name);
        if (size.isEmpty()) {
            return {};
        }
        // Wide screens take the text width; tall ones are kept from filling a page.
        const int shown = std::min({width, size.width(), 380 * size.width() / size.height()});
        return QStringLiteral("<img src='img:%1' width='%2' height='%3'>")
            .arg(name)
            .arg(shown)
            .arg(size.height() * shown / size.width());
    }

    QTextDocument document_;
    QHash<QString, QSize> sizes_;
    QString html_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("usage: make_manual <Guida.pdf>");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    Manual manual(shootScreens());
    manual.titlePage();
    manual.chapter(1, generalTopic(),
                   {{0, {QStringLiteral("password"), QStringLiteral("La finestra di accesso.")}},
                    {2, {QStringLiteral("avvio"), QStringLiteral("La schermata iniziale.")}},
                    {22,
                     {QStringLiteral("cambiapassword"),
                      QStringLiteral("La finestra per cambiare la password.")}}});
    manual.chapter(
        2, catalogueTopic(),
        {{3, {QStringLiteral("creacatalogo"), QStringLiteral("Creazione di un nuovo catalogo.")}},
         {5,
          {QStringLiteral("apricatalogo"),
           QStringLiteral("Apertura ed eliminazione dei cataloghi.")}}});
    manual.chapter(
        3, editorTopic(),
        {{0, {QStringLiteral("editor_scheda"), QStringLiteral("La scheda di una moneta.")}},
         {6, {QStringLiteral("zoom"), QStringLiteral("La foto a schermo intero.")}},
         {7, {QStringLiteral("slideshow"), QStringLiteral("Lo slide show delle foto.")}},
         {8, {QStringLiteral("allega"), QStringLiteral("I documenti allegati alla scheda.")}},
         {9, {QStringLiteral("trova_risultati"), QStringLiteral("I risultati di una ricerca.")}},
         {11, {QStringLiteral("anteprima"), QStringLiteral("L'anteprima della scheda.")}},
         {11, {QStringLiteral("guida"), QStringLiteral("La guida in linea.")}}});
    manual.chapter(4, exportTopic(),
                   {{1, {QStringLiteral("esporta"), QStringLiteral("L'esportazione in Excel.")}}});
    // Printing has no help window of its own: the manual is where it is told.
    const HelpTopic printing{
        QStringLiteral("Stampa della scheda e dei riepiloghi."),
        {QStringLiteral(
             "Dalla scheda di una moneta, il pulsante dell'anteprima mostra la scheda così come "
             "apparirà sul foglio A4: la foto, i dati della moneta e, in fondo, la data e l'ora "
             "della stampa. Nell'anteprima si può ingrandire o ridurre la pagina, passare a "
             "schermo intero e stampare. Il pulsante Stampa della barra degli strumenti stampa "
             "la scheda direttamente, dopo la scelta della stampante, delle pagine e del numero "
             "di copie."),
         QStringLiteral(
             "Nella finestra dei risultati della ricerca e in quella della mancolista, il "
             "pulsante Stampa stampa l'elenco mostrato, nello stesso ordine, su fogli A4 "
             "orizzontali: il titolo «Catalogo monete» o «Mancolista monete» in cima alla prima "
             "pagina, una riga per ogni moneta e, dopo l'ultima riga, la data della stampa. Un "
             "elenco lungo prosegue sulle pagine seguenti."),
         QStringLiteral(
             "Se nel sistema non è installata alcuna stampante, Vantorio lo segnala e propone di "
             "salvare il documento in un file PDF: rispondendo Sì si sceglie il nome e la "
             "cartella del file, che si potrà stampare in seguito su un altro computer o inviare "
             "per posta elettronica."),
         QStringLiteral(
             "Le finestre per scegliere un file si aprono la prima volta nella cartella dei "
             "documenti e in seguito nella cartella dell'ultimo file scelto.")}};
    manual.chapter(5, printing,
                   {{1, {QStringLiteral("stampa"), QStringLiteral("La stampa della scheda.")}},
                    {2, {QStringLiteral("mancolista"), QStringLiteral("La mancolista.")}}});
    if (!manual.write(path)) {
        qCritical("cannot write %s", qPrintable(path));
        return 1;
    }
    return 0;
}
