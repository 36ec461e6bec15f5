/*
 * Builds a sample program folder in a temporary directory and grabs each screen from it as an
 * image. It holds three catalogue files, one of which gets 24 records and a photo. A
 * SamplePlatform answers every notice and file dialog without showing anything. Each screen is
 * built, shown, focused and grabbed, mostly in its own block so it is gone before the next one.
 * The editor screen stays alive while the screens that take it are grabbed, and its first record
 * is shown before them.
 */
#include "Screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>

#include "AllegaCartella.h"
#include "AnteprimaEuro_01.h"
#include "ApriCatalogo.h"
#include "Archivio.h"
#include "Archivio_Euro_01.h"
#include "Avvio.h"
#include "CambiaPassword.h"
#include "CreaCatalogo.h"
#include "ExpEuro_01.h"
#include "Foto.h"
#include "Guida.h"
#include "HelpTopics.h"
#include "Info.h"
#include "Mancolista_Euro_01.h"
#include "Password.h"
#include "Platform.h"
#include "Slideshow_Euro_01.h"
#include "StampaEuro_01.h"
#include "TrovaEuro_01.h"
#include "WebCam.h"
#include "Zoom.h"

namespace {

// The real screens on a sample program folder; nothing is asked or opened.
class SamplePlatform final : public Platform {
public:
    // The folder is kept as given; shootScreens passes it with a trailing slash so file names can
    // be appended to it directly.
    explicit SamplePlatform(QString folder) : folder_(std::move(folder)) {}
    using Platform::notice;
    // Every notice returns Ok at once, so no screen stops on a message box while it is being
    // grabbed.
    NoticeButton notice(QWidget*, NoticeKind, const QString&, NoticeButtons) override {
        return NoticeButton::Ok;
    }
    // Both file dialogs return an empty name without showing anything.
    QString openFileName(QWidget*, const FileDialogSpec&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogSpec&) override { return {}; }
    void shellOpen(const QString&) override {}
    // Real time, so dates shown on the screens are those of the run.
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    // A common laptop screen: the zoom and the slide show take its size.
    QSize screenSize() const override { return {1366, 768}; }
    // The temporary sample folder, used in place of an installed program folder.
    QString programFolder() const override { return folder_; }

private:
    QString folder_;
};

// Fills the free-text fields in order from the list, so the list must hold at least
// kFreeTextFields texts, and puts the record on the want list.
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

// A 1600 × 1200 picture of a gold coin marked "2 €", of the same size as the larger camera photos.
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

// Shows the window, puts the focus where a user would see it, and grabs it.
QImage grab(QWidget& window, QSize size, QWidget* focus = nullptr) {
    // An empty size keeps the window at the size it already has, as the dialogs are grabbed at
    // their own size.
    if (!size.isEmpty()) {
        window.resize(size);
    }
    window.show();
    window.activateWindow();
    // Lets showing and activation take effect before the focus is set and before grabbing.
    QApplication::processEvents();
    if (focus) {
        focus->setFocus();
        // Processes events again so the focused widget is drawn with its focus before the grab.
        QApplication::processEvents();
    }
    return window.grab().toImage();
}

// Full-screen windows open maximised, but the offscreen display may be smaller than the screen
// the platform reports; shown as a plain window of the platform's screen size instead, the
// picture matches a maximised window on that screen.
QImage grabFullScreen(QWidget& window, QSize screen) {
    window.show();
    // The state is cleared only after show(), so the resize done in grab applies to a plain window
    // and not a maximised one.
    window.setWindowState(Qt::WindowNoState);
    return grab(window, screen);
}

template <typename Widget>
Widget* child(QWidget& window, const char* name) {
    // Looks the child up by type and object name; the result is null when no such child exists.
    return window.findChild<Widget*>(QLatin1String(name));
}

}  // namespace

QList<ScreenShot> shootScreens() {
    // The sample folder lasts only while this function runs; the grabbed images are already held
    // in memory when it is removed.
    QTemporaryDir sample;
    const QString folder = sample.path() + QLatin1Char('/');
    SamplePlatform platform(folder);
    // Ordinary screens are grabbed at 1280 × 760; the zoom and slide show use the platform's 1366
    // × 768 instead.
    const QSize screen(1280, 760);

    for (const char* name : {"Monete del Regno d'Italia 1861-1946.num", "Euro - Italia.num",
                             "Roma antica - denari e sesterzi.num"}) {
        // Each catalogue file is created empty; only "Euro - Italia" gets records below.
        QFile(folder + QLatin1String(name)).open(QIODevice::WriteOnly);
    }
    // Photo of position 1 of "Euro - Italia", which is the sample record appended just below.
    ScriviFoto(folder, QStringLiteral("Euro - Italia"), 1, samplePhoto());
    TArchivio archivio;
    archivio.Apri(folder + QStringLiteral("Euro - Italia.num"));
    archivio.AccodaScheda(sampleRecord());
    // More coins, so lists and grids have something to show.
    const QStringList countries = {QStringLiteral("Italia"), QStringLiteral("San Marino"),
                                   QStringLiteral("Città del Vaticano"), QStringLiteral("Francia")};
    // Adds positions 2 to 24. For n = 4, for example: "2 euro commemorativo n. 4" (4 % 3 + 1 = 2),
    // code IT-2004, country Italia (4 % 4 = 0), year 2004, and on the want list, because 4 % 4 ==
    // 0.
    for (int n = 2; n <= 24; ++n) {
        TSchedaMoneta record = sampleRecord();
        setFieldText(record, 0,
                     QStringLiteral("%1 euro commemorativo n. %2").arg(n % 3 + 1).arg(n));
        setFieldText(record, 1, QStringLiteral("IT-%1").arg(2000 + n));
        setFieldText(record, 2, countries.at(n % countries.size()));
        setFieldText(record, 3, QString::number(2000 + n));
        // Only n = 4, 8, … 24 are put on the want list, so together with position 1 there are
        // seven wanted coins.
        setFieldText(record, kWantListField, n % 4 == 0 ? kFlagYes : kFlagNo);
        archivio.AccodaScheda(record);
    }
    // The archive is closed before any screen opens the catalogue.
    archivio.Chiudi();

    QList<ScreenShot> shots;
    {
        TfrmPassword login(platform);
        auto* input = child<QLineEdit>(login, "txtPassword");
        // The field is given text before the grab, so it is pictured with something typed in.
        input->setText(QStringLiteral("brocatodifiume"));
        shots.append({QStringLiteral("password"), grab(login, {}, input)});
    }
    {
        TfrmCambiaPassword change(platform);
        QImage image = grab(change, {}, child<QLineEdit>(change, "txtPasswordOld"));
        shots.append({QStringLiteral("cambiapassword"), image});
    }
    {
        TfrmAvvio start(platform);
        shots.append({QStringLiteral("avvio"), grab(start, screen)});
    }
    {
        TfrmCreaCatalogo create(platform);
        create.resize(screen);
        create.show();
        auto* input = child<QLineEdit>(create, "txtFile");
        input->setText(QStringLiteral("Monete della Repubblica Italiana"));
        shots.append({QStringLiteral("creacatalogo"), grab(create, screen, input)});
    }
    {
        TfrmApriCatalogo open(platform);
        open.resize(screen);
        open.show();
        auto* list = child<QListWidget>(open, "lstFiles");
        // As it first appears, focus in the list and nothing chosen.
        shots.append({QStringLiteral("apricatalogo_iniziale"), grab(open, screen, list)});
        // Row 0 is chosen only when the list exists and holds files.
        if (list && list->count() > 0) {
            list->setCurrentRow(0);
        }
        shots.append({QStringLiteral("apricatalogo"), grab(open, screen, list)});
    }
    {
        TfrmArchivio_Euro_01 editor(platform);
        editor.setCatalogue(folder + QStringLiteral("Euro - Italia.num"),
                            QStringLiteral("Euro - Italia"));
        // First grabbed with the catalogue set and no record shown yet.
        shots.append({QStringLiteral("editor_vuoto"), grab(editor, screen)});
        // Shows the first record, whose photo is written at position 1 above, so the screens below
        // see a record that has a photo.
        editor.cmdPrimoClick();
        shots.append({QStringLiteral("editor_scheda"), grab(editor, screen)});
        // The zoom gets the photo the editor shows after the first record has been displayed.
        TfrmZoom zoom(platform, editor.photo(), &editor);
        shots.append({QStringLiteral("zoom"), grabFullScreen(zoom, platform.screenSize())});
        {
            TfrmTrovaEuro_01 search(platform, editor, &editor);
            shots.append({QStringLiteral("trova_criteri"), grab(search, {})});
            // Text typed into the country criterion before the search runs, so the second picture
            // shows results.
            child<QLineEdit>(search, "txtNazione")->setText(QStringLiteral("ital"));
            search.btnCercaClick();
            shots.append({QStringLiteral("trova_risultati"), grab(search, {})});
        }
        {
            TfrmMancolista_Euro_01 wants(platform, editor, &editor);
            shots.append({QStringLiteral("mancolista"), grab(wants, {})});
        }
        {
            TfrmAllegaCartella attachments(platform, editor, &editor);
            shots.append({QStringLiteral("allega"), grab(attachments, {})});
        }
        {
            TfrmExpEuro_01 exporter(platform, editor, &editor);
            shots.append({QStringLiteral("esporta"), grab(exporter, {})});
        }
        {
            TfrmWebCam webcam(platform, editor, &editor);
            shots.append({QStringLiteral("webcam"), grab(webcam, {})});
        }
        {
            TfrmAnteprimaEuro_01 preview(platform, editor, &editor);
            shots.append({QStringLiteral("anteprima"), grab(preview, {})});
            // Preview and print share a block, so both are alive together.
            TfrmStampaEuro_01 print(platform, editor, &editor);
            shots.append({QStringLiteral("stampa"), grab(print, {})});
        }
        {
            // As it opens: the waiting picture until the first photo comes.
            TfrmSlideshow_Euro_01 show(platform, editor, &editor);
            shots.append(
                {QStringLiteral("slideshow"), grabFullScreen(show, platform.screenSize())});
        }
        // Help, information and credits are parented to the editor and live until the end of the
        // outer block.
        TfrmGuida help(platform, &editor);
        help.setTopic(editorTopic());
        shots.append({QStringLiteral("guida"), grab(help, {})});
        TfrmInfo info(platform, &editor);
        shots.append({QStringLiteral("info"), grab(info, {})});
        TfrmSplash credits(platform, &editor);
        shots.append({QStringLiteral("splash"), grab(credits, {})});
    }
    // The editor and the screens still open are destroyed after this line, and the temporary
    // folder follows them.
    return shots;
}
