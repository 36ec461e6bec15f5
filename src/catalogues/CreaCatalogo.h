#pragma once

// Catalogue management. The create screen makes a new, empty "<name>.num" in the program folder;
// the open screen lists those files, deletes one on request, or hands the chosen one over to the
// record editor. Neither keeps a file open. Both say how they closed through signals, emitted
// before they hide, on which the shell shows the next screen.

#include "Widgets.h"

class Platform;
class QKeyEvent;
class QLineEdit;

class TfrmCreaCatalogo final : public GradientWindow {
    Q_OBJECT
public:
    explicit TfrmCreaCatalogo(Platform& platform, QWidget* parent = nullptr);

    static constexpr int kPanelWidth = 995;
    static constexpr int kPanelHeight = 692;
    static constexpr int kMaxNameLength = 250;

    // True when the key's character must not reach the name input.
    bool txtFileKeyPress(const QKeyEvent* event) const;
    void btnApplicaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

signals:
    // The screen is closing, in any way; it hides right after.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    // The work of btnApplicaClick; throws CatalogueFileError when the file cannot be made.
    void createCatalogue();

    Platform& platform_;
    QLineEdit* txtFile_ = nullptr;
};
