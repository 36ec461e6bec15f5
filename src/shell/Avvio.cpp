#include "Avvio.h"

#include <QCloseEvent>
#include <QShortcut>

#include "Art.h"
#include "Formats.h"
#include "Guida.h"
#include "HelpTopics.h"
#include "Info.h"
#include "Maker.h"
#include "OpenURL.h"
#include "Platform.h"
#include "ScreenParts.h"

TfrmAvvio::TfrmAvvio(Platform& platform, QWidget* parent)
    : GradientWindow(QColor(0x67, 0x92, 0xB7), Qt::white, parent), platform_(platform) {
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Vantorio - Catalogo fotografico di monete"));
    applyFormatSettings();

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setFixedSize(995, 692);
    addBox(panel, "shpSfondo", {4, 4, 986, 684}, Qt::white);

    const TextReplacements maker{{QStringLiteral("@AUTORE@"), kMakerName},
                                 {QStringLiteral("@SITO@"), kMakerSiteShown}};
    struct Picture {
        const char* name;
        const char* artName;
        QRect geometry;
        void (TfrmAvvio::*onClick)();
    };
    // The big picture and the button below it share one handler, both for creating and for
    // opening.
    const Picture pictures[] = {
        {"imgInfo", "info", {14, 14, 30, 30}, &TfrmAvvio::imgInfoClick},
        {"icoNome", "nome", {124, 18, 749, 66}, nullptr},
        {"imgGuida", "aiuto", {952, 16, 29, 28}, &TfrmAvvio::imgGuidaClick},
        {"imgSottotitolo", "sottotitolo", {17, 88, 961, 22}, nullptr},
        {"imgAnagrafica", "mani", {68, 144, 368, 368}, &TfrmAvvio::imgAnagraficaClick},
        {"btnAnagrafica", "btn_crea", {30, 520, 442, 79}, &TfrmAvvio::imgAnagraficaClick},
        {"imgPratiche", "tavolo", {560, 144, 368, 368}, &TfrmAvvio::imgPraticheClick},
        {"btnPratiche", "btn_apri", {522, 520, 442, 79}, &TfrmAvvio::imgPraticheClick},
        {"imgSito", "sito", {17, 628, 961, 22}, &TfrmAvvio::imgSitoClick},
        {"imgCopyright", "copyright", {16, 660, 23, 22}, &TfrmAvvio::imgCopyrightClick},
        {"imgEsci", "chiudi_x", {960, 662, 17, 18}, &TfrmAvvio::imgEsciClick},
    };
    for (const Picture& picture : pictures) {
        QWidget* widget = nullptr;
        if (picture.onClick) {
            auto* button = new PictureButton(art(picture.artName), maker, panel);
            connect(button, &PictureButton::clicked, this, picture.onClick);
            // Only the help button gets the F1 shortcut. The shortcut clicks the button, so F1
            // takes the same path as the mouse.
            if (picture.onClick == &TfrmAvvio::imgGuidaClick) {
                connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated,
                        button, &QAbstractButton::click);
            }
            widget = button;
        } else {
            widget = new SvgPicture(art(picture.artName), maker, panel);
        }
        widget->setObjectName(QLatin1String(picture.name));
        widget->setGeometry(picture.geometry);
    }
    setPanel(panel);
}

void TfrmAvvio::imgInfoClick() {
    // The window is modal and lives on the stack, so it is destroyed as soon as exec returns.
    TfrmInfo window(platform_, this);
    window.exec();
}

void TfrmAvvio::imgGuidaClick() {
    showHelpTopic(platform_, this, generalTopic());
}

void TfrmAvvio::imgAnagraficaClick() {
    emit createRequested();
}

void TfrmAvvio::imgPraticheClick() {
    emit openRequested();
}

void TfrmAvvio::imgSitoClick() {
    TMisc::Open(platform_, kMakerSite);
}

void TfrmAvvio::imgCopyrightClick() {
    TfrmSplash window(platform_, this);
    window.exec();
}

void TfrmAvvio::imgEsciClick() {
    emit exitRequested();
}

void TfrmAvvio::closeEvent(QCloseEvent* event) {
    // Closing the start screen by its frame ends the program, like the exit icon.
    emit exitRequested();
    GradientWindow::closeEvent(event);
}
