#pragma once

// The want list: built from the catalogue file each time the screen is shown, one line for each
// record flagged "Sì", with the same find and opening as the search results.

#include <QDialog>
#include <QStringList>

class Platform;
class RecordEditor;
class ResultPanel;

class TfrmMancolista_Euro_01 final : public QDialog {
    Q_OBJECT
public:
    TfrmMancolista_Euro_01(Platform& platform, RecordEditor& editor, QWidget* parent);

    // The lines in their shown order (what "Stampa" prints).
    const QStringList& righe() const;

    void FormShow();
    void btnTrovaClick();
    void lstRecordsDblClick();
    void btnStampaClick();
    void btnChiudiClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Platform& platform_;
    RecordEditor& editor_;
    ResultPanel* results_;
};
