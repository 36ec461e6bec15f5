#include "StampaEuro_01.h"

#include "Guard.h"
#include "ReportPrint.h"
#include "ScreenParts.h"

TfrmStampaEuro_01::TfrmStampaEuro_01(Platform& platform, RecordEditor& editor, QWidget* parent)
    : CardScreen(platform, editor, parent, "frmStampaEuro_01", QStringLiteral(" Stampa scheda"),
                 QStringLiteral("Stampa")) {
    addPicture(panel(), "imgIllustrazione", "card_stampa", {22, 26, 317, 198});
}

void TfrmStampaEuro_01::btnStampaClick() {
    guarded(platform_, this, [this] {
        prepareCard();
        // A cancelled dialog or a missing printer ends here as well: the engine has told the
        // person.
        printReport(platform_, this, repDocumento());
    });
    accept();
}
