#pragma once

// The card print screen: fills the record card from the editor's screen and sends it to a
// printer through the report engine, which first shows its print dialog.

#include "CardScreen.h"

class TfrmStampaEuro_01 final : public CardScreen {
    Q_OBJECT
public:
    TfrmStampaEuro_01(Platform& platform, RecordEditor& editor, QWidget* parent);

    void btnStampaClick() override;
};
