#include "AnteprimaEuro_01.h"

#include <QPushButton>

#include "Art.h"
#include "CardTemplate.h"
#include "Formats.h"
#include "Platform.h"
#include "RecordEditor.h"
#include "Report.h"
#include "ReportPreview.h"
#include "ScreenParts.h"
#include "Widgets.h"

TfrmAnteprimaEuro_01::TfrmAnteprimaEuro_01(Platform& platform, RecordEditor& editor,
                                           QWidget* parent)
    : QDialog(parent), platform_(platform), editor_(editor), repDocumento_(makeCardTemplate()) {
    setObjectName(QStringLiteral("frmAnteprimaEuro_01"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    applyFormatSettings();
    const CardScreenParts parts = setUpCardScreen(this, QStringLiteral("Mostra anteprima"));
    imgLogo_ = parts.imgLogo;
    imgTemp_ = parts.imgTemp;

    addPicture(parts.panel, "imgTitolo", "card_anteprima_titolo", {28, 28, 225, 83});
    addPicture(parts.panel, "imgLettore", "card_lettore", {280, 31, 51, 81});
    addPicture(parts.panel, "imgBarra", "card_barra", {26, 122, 311, 6});
    addPicture(parts.panel, "imgStampante", "card_stampante_lente", {30, 142, 66, 69});
    addPicture(parts.panel, "imgIstruzioni", "card_anteprima_testo", {112, 142, 209, 67});

    connect(parts.btnStampa, &QPushButton::clicked, this, &TfrmAnteprimaEuro_01::btnStampaClick);
    connect(parts.btnAnnulla, &QPushButton::clicked, this, &TfrmAnteprimaEuro_01::btnAnnullaClick);
}

TfrmAnteprimaEuro_01::~TfrmAnteprimaEuro_01() = default;

void TfrmAnteprimaEuro_01::showEvent(QShowEvent* event) {
    imgLogo_->setImage(cardPhoto(editor_, imgTemp_->image()));
    QDialog::showEvent(event);
}

void TfrmAnteprimaEuro_01::btnStampaClick() {
    const QDateTime now = platform_.now();
    fillCard(*repDocumento_, editor_, imgLogo_->image(), now);
    repDocumento_->prepare(now.date());
    showPreview(platform_, this, *repDocumento_);
    accept();
}

void TfrmAnteprimaEuro_01::btnAnnullaClick() {
    reject();
}
