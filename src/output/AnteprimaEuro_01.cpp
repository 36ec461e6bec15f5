/*
 * Card preview screen: a CardScreen with its own illustration, whose print button fills the card
 * and opens it in the report preview window.
 */
#include "AnteprimaEuro_01.h"

#include "Guard.h"
#include "ReportPreview.h"
#include "ScreenParts.h"

TfrmAnteprimaEuro_01::TfrmAnteprimaEuro_01(Platform& platform, RecordEditor& editor,
                                           QWidget* parent)
    : CardScreen(platform, editor, parent, "frmAnteprimaEuro_01",
                 QStringLiteral(" Anteprima di stampa"), QStringLiteral("Mostra anteprima")) {
    addPicture(panel(), "imgTitolo", "card_anteprima_titolo", {28, 28, 225, 83});
    addPicture(panel(), "imgLettore", "card_lettore", {280, 31, 51, 81});
    addPicture(panel(), "imgBarra", "card_barra", {26, 122, 311, 6});
    addPicture(panel(), "imgStampante", "card_stampante_lente", {30, 142, 66, 69});
    addPicture(panel(), "imgIstruzioni", "card_anteprima_testo", {112, 142, 209, 67});
}

void TfrmAnteprimaEuro_01::btnStampaClick() {
    // The card is filled and previewed inside guarded, using the same Platform and this dialog as
    // the owner.
    guarded(platform_, this, [this] {
        prepareCard();
        showPreview(platform_, this, repDocumento());
    });
    // accept is called after guarded returns, so the screen closes once the preview has been dealt
    // with.
    accept();
}
