#pragma once

// The search screen: up to ten criteria on the first panel; "Cerca" reads the catalogue once and
// shows the lines of the matching records, sorted, on the second panel, where a line can be
// found by a key and opened in the record editor with a double click.

#include <array>
#include <memory>

#include <QDialog>
#include <QStringList>

class GradientWindow;
class Platform;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordEditor;
class Report;
class ResultPanel;

class TfrmTrovaEuro_01 final : public QDialog {
    Q_OBJECT
public:
    TfrmTrovaEuro_01(Platform& platform, RecordEditor& editor, QWidget* parent);
    ~TfrmTrovaEuro_01() override;

    static constexpr int kCriteria = 10;

    // The opener's mode word; records are put on the editor only for "euro_01".
    void setModalita(const QString& modalita) { modalita_ = modalita; }
    QString modalita() const { return modalita_; }

    // The result lines in their shown order (what "Stampa" prints).
    const QStringList& righe() const;
    // The printed list's template, as the last "Stampa" left it.
    const Report& frxReport() const { return *frxReport_; }

    void btnCercaMouseDown();
    void btnCercaClick();
    void btnTrovaClick();
    void lstRecordsDblClick();
    void btnStampaClick();
    void btnChiudiClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCriteria(QWidget* panel);

    Platform& platform_;
    RecordEditor& editor_;
    QString modalita_;
    GradientWindow* background_;
    QWidget* panAvvio_;
    std::array<QLineEdit*, kCriteria> criteria_{};
    std::array<int, kCriteria> fields_{};
    QPushButton* btnCerca_;
    QLabel* lblAttendere_;
    ResultPanel* results_;
    QLabel* lblTrovate_;
    std::unique_ptr<Report> frxReport_;
};
