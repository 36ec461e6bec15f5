/*
 * Builds two fixed dialogs: an information window that describes the program and starts an e-mail
 * to the maker, and a credits window that draws the credits art with the maker's details and links
 * to the maker's site. Each constructor sets up the dialog with setUpFixedDialog, then places
 * boxes, pictures, a link label and a "Chiudi" button made by closeButton. The button's click
 * accepts the dialog. The link's click hands a target to TMisc::Open together with the Platform
 * the dialog was given. Both dialogs keep that Platform by reference, so it must outlive them.
 */
#include "Info.h"

#include <QLabel>
#include <QPushButton>

#include "Art.h"
#include "FixedDialog.h"
#include "Maker.h"
#include "OpenURL.h"
#include "Platform.h"
#include "ScreenParts.h"
#include "Widgets.h"

// The result is a mailto target with the maker's address, followed by the subject and the opening
// words of the body after "?" and "&". The whole target is wrapped in double quotes, as the export
// screen also does with its file path before calling TMisc::Open.
QString contactMailTarget() {
    // Not percent-encoded: the mail program receives the words as they are.
    return QStringLiteral("\"mailto:") + kMakerEmail +
           QStringLiteral(
               "?subject=Software Vantorio&body=Salve, desidererei avere le seguenti "
               "informazioni sul software in oggetto:\"");
}

namespace {

// Both dialogs share this helper but pass different parents and sizes: the information window puts
// the button on the outer window, and the credits window puts it on the panel.
QPushButton* closeButton(QWidget* parent, QRect geometry, int pointSize) {
    auto* button = new QPushButton(QStringLiteral("Chiudi"), parent);
    button->setObjectName(QStringLiteral("btnChiudi"));
    button->setFont(QFont(QStringLiteral("Verdana"), pointSize));
    button->setGeometry(geometry);
    return button;
}

}  // namespace

TfrmInfo::TfrmInfo(Platform& platform, QWidget* owner) : QDialog(owner), platform_(platform) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Vantorio"));
    // The returned widget is the panel that holds the content. Its parent is used below as the
    // outer window, which carries the close button and the e-mail link.
    QWidget* panel = setUpFixedDialog(this, {473, 579}, {442, 490}, Qt::black, Qt::white,
                                      platform_.availableSize());
    // On the screen, not over the window that opened it.
    centreOnScreen(this, platform.screenSize());
    // The static_cast a few lines below relies on this parent being a GradientWindow.
    QWidget* window = panel->parentWidget();
    panel->move(15, 15);
    // The panel stays where it was put, not centred.
    static_cast<GradientWindow*>(window)->setPanel(nullptr);

    addBox(panel, "shpSfondo", {8, 8, 425, 72}, Qt::white);
    addPicture(panel, "imgLogo", "info_logo", {24, 16, 392, 54});

    // A nearly opaque white box (alpha 235 of 255) holds the text label. The label's geometry is
    // relative to this box, not to the panel.
    auto* shpTesto = addBox(panel, "shpTesto", {8, 96, 425, 384}, QColor(255, 255, 255, 235));
    auto* lblInfo = new QLabel(shpTesto);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setFont(QFont(QStringLiteral("Verdana"), 10));
    lblInfo->setGeometry(16, 14, 393, 356);
    // The maker's name and shown site are HTML-escaped before filling %1 and %2, because the label
    // reads its text as rich text.
    lblInfo->setText(
        QStringLiteral("<p><b style='font-size:15pt'>Vantorio</b><br>Versione 1.0</p>"
                       "<p>Cataloghi fotografici di monete per collezionisti e studiosi di "
                       "numismatica: schede illustrate, ricerche per chiave, mancolista, stampa "
                       "delle schede, esportazione in Excel e slideshow delle collezioni.</p>"
                       "<p>Il programma e i suoi cataloghi possono essere copiati su una "
                       "chiavetta USB e usati da lì.</p>"
                       "<p>Realizzato da %1<br>%2</p>"
                       "<p>Per informazioni e assistenza scrivere all'indirizzo indicato qui "
                       "sotto.</p>")
            .arg(kMakerName.toHtmlEscaped(), kMakerSiteShown.toHtmlEscaped()));

    // The button sits on the outer window, so its y of 504 is measured in the window's
    // coordinates. The panel starts at y 15 and is 490 high, so the button lies just below it.
    QPushButton* btnChiudi = closeButton(window, {280, 504, 161, 41}, 12);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
    escapeClicks(this, btnChiudi);

    auto* imgEmail = addPicture(window, "imgEmail", "email", {15, 531, 23, 16});
    // Despite its object name, this label shows the e-mail address, and its click opens the mail
    // target rather than a site.
    auto* lnkWeb = new LinkLabel(kMakerEmail, window);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    lnkWeb->move(46, 528);
    lnkWeb->addIcon(imgEmail);
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmInfo::lnkWebClick);
}

void TfrmInfo::btnChiudiClick() {
    accept();
}

void TfrmInfo::lnkWebClick() {
    TMisc::Open(platform_, contactMailTarget());
}

TfrmSplash::TfrmSplash(Platform& platform, QWidget* owner) : QDialog(owner), platform_(platform) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral(" Vantorio - Riconoscimenti"));
    QWidget* panel = setUpFixedDialog(this, {661, 467}, {642, 448}, Qt::white,
                                      QColor(0x35, 0x25, 0x25), platform_.availableSize());

    // The credits art carries the placeholders @AUTORE@, @SITO@ and @EMAIL@. These are filled from
    // Maker.h, so the picture always matches the maker's name, shown site and address.
    auto* imgLogo = new SvgPicture(art("crediti"),
                                   {{QStringLiteral("@AUTORE@"), kMakerName},
                                    {QStringLiteral("@SITO@"), kMakerSiteShown},
                                    {QStringLiteral("@EMAIL@"), kMakerEmail}},
                                   panel);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(8, 8, 625, 380);

    // Dark blue does not read on the dark brown: the link and its globe sit on a light backing.
    auto* shpWeb = addBox(panel, "shpWeb", {4, 397, 100, 42}, QColor(0xF4, 0xF0, 0xE8));
    auto* imgWeb = addPicture(panel, "imgWeb", "globo", {8, 400, 39, 36});
    auto* lnkWeb = new LinkLabel(kMakerSite, panel);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    lnkWeb->move(54, 409);
    lnkWeb->addIcon(imgWeb);
    // The backing box is widened to end 8 pixels past the link's right edge. For example, a link
    // ending at x 180 gives a width of 180 + 8 - 4 = 184. This step must come after the link has
    // been created and moved, because it reads the link's geometry.
    shpWeb->resize(lnkWeb->geometry().right() + 8 - shpWeb->x(), shpWeb->height());
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmSplash::lnkWebClick);

    QPushButton* btnChiudi = closeButton(panel, {473, 402, 160, 34}, 10);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
    escapeClicks(this, btnChiudi);
}

void TfrmSplash::btnChiudiClick() {
    accept();
}

void TfrmSplash::lnkWebClick() {
    // The full https address is passed without surrounding quotes, unlike the information window's
    // mail target.
    TMisc::Open(platform_, kMakerSite);
}
