#pragma once

#include "Widgets.h"

class Platform;
class QLineEdit;
class QPushButton;

// The change-password screen: checks the old password, takes the new one twice and stores it.
class TfrmCambiaPassword final : public GradientWindow {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(Platform& platform, QWidget* parent = nullptr);

    // Handlers, also driven by tests.
    void FormShow();
    void txtPasswordOldChange();
    void txtPasswordOldKeyUp();
    void txtPasswordOldKeyDown(int key);
    void txtPasswordNewChange();
    void txtPasswordNewKeyUp();
    void txtPasswordNewKeyDown(int key);
    void txtConfermaChange();
    void txtConfermaKeyUp();
    void txtConfermaKeyDown(int key);
    void cmdOKClick();
    void cmdEsciClick();

signals:
    // The screen closed, by "Chiudi" or after a successful change; the shell shows the login.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    // The title bar cannot close the screen; the program can.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateOK();
    void clearNewPassword();

    Platform& platform_;
    QLineEdit* txtPasswordOld_ = nullptr;
    QLineEdit* txtPasswordNew_ = nullptr;
    QLineEdit* txtConferma_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};
