#pragma once

// The want list: built from the catalogue file each time the screen is shown, one line for each
// record flagged "Sì", with the same find and opening as the search results.

#include <memory>

#include <QDialog>
#include <QStringList>

class Platform;
class RecordEditor;
class Report;
class ResultPanel;

class TfrmMancolista_Euro_01 final : public QDialog {
    Q_OBJECT
public:
    TfrmMancolista_Euro_01(Platform& platform, RecordEditor& editor, QWidget* parent);
    ~TfrmMancolista_Euro_01() override;

    // The lines in their shown order (what "Stampa" prints).
    const QStringList& righe() const;
    // The printed list's template, as the last "Stampa" left it.
    const Report& frxReport() const { return *frxReport_; }

    void FormShow();
    void btnTrovaClick();
    void lstRecordsDblClick();
    void btnStampaClick();
    void btnChiudiClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Platform& platform_;
    RecordEditor& editor_;
    ResultPanel* results_;
    std::unique_ptr<Report> frxReport_;
};
