/*
 * Base of the two card screens. The constructor builds the fixed dialog, the cancel and print
 * buttons, and two hidden pictures, and it owns a freshly built card template. Each time the
 * dialog is shown, showEvent copies the editor's photo, or the fallback when the editor has none,
 * into the hidden imgLogo_ picture. prepareCard then fills the template from the editor using that
 * picture and the current time. Subclasses call prepareCard from btnStampaClick, which runs only
 * once the dialog is on screen, so the photo it uses is the one taken at the latest show.
 */
#include "CardScreen.h"

#include <QPushButton>

#include "CardTemplate.h"
#include "FixedDialog.h"
#include "Formats.h"
#include "Platform.h"
#include "RecordEditor.h"
#include "Report.h"
#include "ScreenParts.h"
#include "Widgets.h"

CardScreen::CardScreen(Platform& platform, RecordEditor& editor, QWidget* parent, const char* name,
                       const QString& caption, const QString& printCaption)
    : QDialog(parent), platform_(platform), editor_(editor), repDocumento_(makeCardTemplate()) {
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    applyFormatSettings();
    panel_ = setUpFixedDialog(this, {364, 287}, {364, 287}, kScreenTop, Qt::white,
                              platform_.availableSize());
    addBox(panel_, "shpSfondo", {18, 18, 326, 215}, Qt::white);

    const QFont font = QFont(QStringLiteral("Verdana"), 10);
    auto* btnAnnulla = new QPushButton(QStringLiteral("Annulla"), panel_);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(18, 243, 145, 28);
    btnAnnulla->setFont(font);
    btnAnnulla->setCursor(Qt::PointingHandCursor);
    auto* btnStampa = new QPushButton(printCaption, panel_);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnStampa->setGeometry(200, 243, 145, 28);
    btnStampa->setFont(font);
    btnStampa->setCursor(Qt::PointingHandCursor);
    // Being the default button, "btnStampa" is the one that Enter presses.
    btnStampa->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &CardScreen::btnAnnullaClick);
    escapeClicks(this, btnAnnulla);
    connect(btnStampa, &QPushButton::clicked, this, &CardScreen::btnStampaClick);

    imgLogo_ = new PictureView(panel_);
    imgLogo_->setObjectName(QStringLiteral("imgLogo"));
    imgLogo_->hide();
    imgTemp_ = new PictureView(panel_);
    imgTemp_->setObjectName(QStringLiteral("imgTemp"));
    // The fallback is rendered once here and is only read in showEvent.
    imgTemp_->setImage(cardFallbackPicture());
    imgTemp_->hide();
}

CardScreen::~CardScreen() = default;

void CardScreen::showEvent(QShowEvent* event) {
    // The editor's photo area, or the fallback when it holds none.
    const QImage photo = editor_.photo();
    // copy() gives the hidden picture its own pixels, separate from both the editor's image and
    // the fallback.
    imgLogo_->setImage(photo.isNull() ? imgTemp_->image().copy() : photo.copy());
    QDialog::showEvent(event);
}

void CardScreen::prepareCard() {
    const QDateTime now = platform_.now();
    // The photo used is whatever showEvent last put into imgLogo_.
    fillCard(*repDocumento_, editor_, imgLogo_->image(), now);
    // A single reading of now serves both the printed stamp and the page's date, so the two always
    // agree.
    repDocumento_->prepare(now.date());
}

void CardScreen::btnAnnullaClick() {
    reject();
}
