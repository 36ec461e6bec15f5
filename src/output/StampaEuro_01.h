#pragma once

// The card print screen: fills the record card from the editor's screen and sends it to a
// printer through the report engine, which first shows its print dialog.

#include <memory>

#include <QDialog>

class Platform;
class PictureView;
class RecordEditor;
class Report;

class TfrmStampaEuro_01 final : public QDialog {
    Q_OBJECT
public:
    TfrmStampaEuro_01(Platform& platform, RecordEditor& editor, QWidget* parent);
    ~TfrmStampaEuro_01() override;

    Report& repDocumento() { return *repDocumento_; }

    void btnStampaClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Platform& platform_;
    RecordEditor& editor_;
    std::unique_ptr<Report> repDocumento_;
    PictureView* imgLogo_;
    PictureView* imgTemp_;
};
