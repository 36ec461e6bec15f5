#pragma once

// The program's top-level screens, shown and hidden in turn: login, start, change password,
// create, open and the record editor. Every move shows the target screen first and then hides
// the one in front. The login screen is made at start; each other screen when it is first needed
// (fast start-up), and then lives until the end. The formats every screen sets are set at start.
// Modal screens are made fresh by their openers.

#include <memory>

#include <QObject>

class Platform;
class TfrmApriCatalogo;
class TfrmArchivio_Euro_01;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmCreaCatalogo;
class TfrmPassword;

class ScreenSet final : public QObject {
    Q_OBJECT
public:
    explicit ScreenSet(Platform& platform);
    ~ScreenSet() override;

    // Shows the login screen, the main window.
    void start();

    // Each screen, made on first use.
    TfrmPassword& password() const { return *password_; }
    TfrmAvvio& avvio();
    TfrmCambiaPassword& cambiaPassword();
    TfrmCreaCatalogo& creaCatalogo();
    TfrmApriCatalogo& apriCatalogo();
    TfrmArchivio_Euro_01& archivio();

signals:
    // The user ended the program (login's exit button, start screen's exit icon or frame).
    void ended();

private:
    void showStart();

    Platform& platform_;
    std::unique_ptr<TfrmPassword> password_;
    std::unique_ptr<TfrmAvvio> avvio_;
    std::unique_ptr<TfrmCambiaPassword> cambiaPassword_;
    std::unique_ptr<TfrmCreaCatalogo> creaCatalogo_;
    std::unique_ptr<TfrmApriCatalogo> apriCatalogo_;
    std::unique_ptr<TfrmArchivio_Euro_01> archivio_;
};
