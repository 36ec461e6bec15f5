#pragma once

// The attachments of the record on the editor's screen: three slots of a file name and a
// description. Choosing a file copies it at once into the attachments folder shared by every
// catalogue; the record keeps only the bare name. The editor's values change only on
// "Applica e chiudi", and only while the screen holds the editor's mode word.

#include <array>

#include <QDialog>
#include <QString>

#include "RecordEditor.h"

class Platform;
class PictureButton;
class QLineEdit;
class QPushButton;

// The attachments folder below a program folder (which ends with a separator); ends with '/'.
QString attachmentsFolder(const QString& programFolder);

class TfrmAllegaCartella final : public QDialog {
    Q_OBJECT
public:
    TfrmAllegaCartella(Platform& platform, RecordEditor& editor, QWidget* parent = nullptr);

    void setModalita(const QString& modalita) { modalita_ = modalita; }
    QString modalita() const { return modalita_; }
    // Fills the six inputs, trimmed; the screen starts with the editor's own values.
    void setAllegati(const Allegati& values);

    // Handlers, slot = 0..2; also driven by tests.
    void btnSfogliaClick(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Slot {
        QLineEdit* file = nullptr;  // txtFile0n, read-only
        QLineEdit* desc = nullptr;  // txtDesc0n
        PictureButton* cancella = nullptr;
        QPushButton* sfoglia = nullptr;
        QPushButton* apri = nullptr;
    };

    void buildSlot(QWidget* panel, int slot, int top);
    void txtFileChange(int slot);

    Platform& platform_;
    RecordEditor& editor_;
    QString modalita_;
    std::array<Slot, 3> slots_{};
    QPushButton* btnApplica_ = nullptr;
    QPushButton* btnAnnulla_ = nullptr;
};
