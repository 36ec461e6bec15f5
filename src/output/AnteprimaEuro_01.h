#pragma once

// The card preview screen: fills the record card from the editor's screen and shows it in the
// report engine's preview window.

#include "CardScreen.h"

class TfrmAnteprimaEuro_01 final : public CardScreen {
    Q_OBJECT
public:
    TfrmAnteprimaEuro_01(Platform& platform, RecordEditor& editor, QWidget* parent);

    void btnStampaClick() override;
};
