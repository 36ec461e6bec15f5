#pragma once

// The export screen: every record of the editor's catalogue in a grid, some columns open to
// typing, and a button that writes the grid to the spreadsheet file in the program folder and
// offers to open it.

#include <QDialog>

class ExportGrid;
class Platform;
class QLabel;
class QTableView;
class RecordEditor;
class StatusHints;

class TfrmExpEuro_01 final : public QDialog {
    Q_OBJECT
public:
    TfrmExpEuro_01(Platform& platform, RecordEditor& editor, QWidget* parent);

    static constexpr int kRowHeight = 21;

    // Fills the grid from the catalogue file; silent on failure.
    void FormShow();

    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Platform& platform_;
    RecordEditor& editor_;
    ExportGrid* model_;
    QTableView* grdRecords_;
    QLabel* panInfo_;
    StatusHints* status_;  // hints of the buttons in panInfo
};
