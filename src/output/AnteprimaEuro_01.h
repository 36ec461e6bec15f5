#pragma once

// The card preview screen: fills the record card from the editor's screen and shows it in the
// report engine's preview window.

#include <memory>

#include <QDialog>

class Platform;
class PictureView;
class RecordEditor;
class Report;

class TfrmAnteprimaEuro_01 final : public QDialog {
    Q_OBJECT
public:
    TfrmAnteprimaEuro_01(Platform& platform, RecordEditor& editor, QWidget* parent);
    ~TfrmAnteprimaEuro_01() override;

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
