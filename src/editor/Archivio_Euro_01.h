#pragma once

// The record editor: one coin record of the current catalogue on screen, the commands that
// navigate, create, save and duplicate records, and the photo commands. Every command opens the
// catalogue through TArchivio, reads or writes whole records and closes it again; the screen's
// controls are the only copy of the record being edited.

#include <array>
#include <optional>

#include <QImage>

#include "Navigation.h"
#include "RecordEditor.h"
#include "Scheda.h"
#include "Widgets.h"

class Platform;
class QCheckBox;
class QMimeData;
class QComboBox;
class QLabel;
class QLineEdit;

class TfrmArchivio_Euro_01 final : public GradientWindow, public RecordEditor {
    Q_OBJECT
public:
    explicit TfrmArchivio_Euro_01(Platform& platform, QWidget* parent = nullptr);
    ~TfrmArchivio_Euro_01() override;

    static constexpr int kPanelWidth = 996;
    static constexpr int kPanelHeight = 692;

    // Hand-over from the open screen: the catalogue file and its name.
    void setCatalogue(const QString& path, const QString& name);
    const TCatalogoCorrente& catalogue() const override { return current_; }

    void MostraScheda(qint64 posizione, const TSchedaMoneta& scheda) override;
    void SvuotaScheda();
    QString inputText(int field) const override;
    // The record as the screen holds it, built as Save stores it.
    TSchedaMoneta recordFromScreen() const;

    QImage photo() const override;
    void setPhoto(const QImage& photo) override;
    QImage placeholder() const;
    Allegati attachments() const override;
    void setAttachments(const Allegati& values) override;

    // The record on screen was changed (an input, the check box, the photo or the attachments)
    // since it was shown, cleared or saved; the save button shows it quietly.
    bool hasUnsavedChanges() const { return modified_; }

    // The 25 inputs in record order (QLineEdit, or the line edit of a drop-down field).
    QLineEdit* input(int field) const { return inputs_.at(static_cast<std::size_t>(field)).edit; }
    QWidget* inputWidget(int field) const {
        return inputs_.at(static_cast<std::size_t>(field)).widget;
    }

    // Command handlers, also driven by tests.
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdTrovaClick();
    void cmdFileClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void cmdMancolistaClick();
    void cmdSlideshowClick();
    void btnWebcamClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnZoomFotoClick();

signals:
    // The editor was closed in any way; the shell shows the start screen.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Input {
        QWidget* widget = nullptr;  // QLineEdit or QComboBox, named txtXxx
        QLineEdit* edit = nullptr;
    };

    void buildToolbar(QWidget* panel);
    void buildFields(QWidget* area);
    void buildPhotoArea(QWidget* area);
    void buildShortcuts();
    void setModified(bool modified);
    // What "Sfoglia" does with the chosen file; a file that is not a picture gives the
    // placeholder.
    void loadPhotoFile(const QString& path);
    // A picture dropped on the photo area or pasted into it: a file, or the picture itself.
    bool takePicture(const QMimeData* data);
    PictureButton* makeButton(QWidget* parent, const char* name, const char* picture,
                              QRect geometry, const QString& hint);
    void setPosition(std::optional<qint64> position);
    // What a new record and a duplicate share: no attachments, placeholder photo, no position,
    // focus on the description.
    void startNewRecord();
    void navigate(NavigationStep (*rule)(qint64, Position));
    void showAccessError();

    Platform& platform_;
    TCatalogoCorrente current_;
    std::array<Input, kFreeTextFields> inputs_{};
    std::array<QLabel*, 6> attachments_{};  // lblFile01..03, lblDesc01..03
    QCheckBox* chkMancolista_ = nullptr;
    PictureView* imgFoto_ = nullptr;
    PictureView* imgBianco_ = nullptr;
    QLabel* lblNome_ = nullptr;
    QLabel* lblPosizione_ = nullptr;
    QLabel* lblFile_ = nullptr;
    QLabel* panInfo_ = nullptr;
    StatusHints* status_ = nullptr;  // hints of the controls in panInfo
    PictureButton* cmdSalva_ = nullptr;
    bool modified_ = false;
};
