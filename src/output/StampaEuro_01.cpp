#include "StampaEuro_01.h"

#include <QPushButton>

#include "Art.h"
#include "CardTemplate.h"
#include "Formats.h"
#include "Platform.h"
#include "RecordEditor.h"
#include "Report.h"
#include "ReportPrint.h"
#include "ScreenParts.h"
#include "Widgets.h"

TfrmStampaEuro_01::TfrmStampaEuro_01(Platform& platform, RecordEditor& editor, QWidget* parent)
    : QDialog(parent), platform_(platform), editor_(editor), repDocumento_(makeCardTemplate()) {
    setObjectName(QStringLiteral("frmStampaEuro_01"));
    setWindowTitle(QStringLiteral(" Stampa scheda"));
    applyFormatSettings();
    const CardScreenParts parts = setUpCardScreen(this, QStringLiteral("Stampa"));
    imgLogo_ = parts.imgLogo;
    imgTemp_ = parts.imgTemp;

    addPicture(parts.panel, "imgIllustrazione", "card_stampa", {22, 26, 317, 198});

    connect(parts.btnStampa, &QPushButton::clicked, this, &TfrmStampaEuro_01::btnStampaClick);
    connect(parts.btnAnnulla, &QPushButton::clicked, this, &TfrmStampaEuro_01::btnAnnullaClick);
}

TfrmStampaEuro_01::~TfrmStampaEuro_01() = default;

void TfrmStampaEuro_01::showEvent(QShowEvent* event) {
    imgLogo_->setImage(cardPhoto(editor_, imgTemp_->image()));
    QDialog::showEvent(event);
}

void TfrmStampaEuro_01::btnStampaClick() {
    const QDateTime now = platform_.now();
    fillCard(*repDocumento_, editor_, imgLogo_->image(), now);
    repDocumento_->prepare(now.date());
    // A cancelled dialog or a missing printer ends here as well: the engine has told the person.
    printReport(platform_, this, *repDocumento_);
    accept();
}

void TfrmStampaEuro_01::btnAnnullaClick() {
    reject();
}
