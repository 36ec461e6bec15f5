#pragma once

#include "Widgets.h"

class Platform;
class QLineEdit;
class QPushButton;

// The login screen, the application's main window: lets the user in when the typed password
// matches the stored one. The shell moves between screens on its signals.
class TfrmPassword final : public GradientWindow {
    Q_OBJECT
public:
    explicit TfrmPassword(Platform& platform, QWidget* parent = nullptr);

    // Empties the input and gives it the focus (on return from the change-password screen).
    void clearPassword();

    // Handlers, also driven by tests.
    void FormShow();
    void txtPasswordChange();
    void txtPasswordKeyUp();
    void txtPasswordKeyDown(int key);
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

signals:
    void accessGranted();
    void changePasswordRequested();
    void exitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    // The title bar cannot close the screen; the program can.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateOK();

    Platform& platform_;
    QLineEdit* txtPassword_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};
