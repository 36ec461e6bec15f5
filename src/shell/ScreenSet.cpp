/*
 * Makes the login screen in the constructor and every other screen in its own accessor on first
 * call, connecting that screen's signals right after creating it, inside the same null check, so
 * each connection is made once. The signal handlers move between screens by calling these
 * accessors, which make a target screen on the way if it does not exist yet. ended() is forwarded
 * from the exit signals of the login and start screens.
 */
#include "ScreenSet.h"

#include "ApriCatalogo.h"
#include "Archivio_Euro_01.h"
#include "Avvio.h"
#include "CambiaPassword.h"
#include "CreaCatalogo.h"
#include "Formats.h"
#include "Password.h"

ScreenSet::ScreenSet(Platform& platform) : platform_(platform) {
    // Before any screen: every conversion in the process uses these from start-up on.
    applyFormatSettings();
    // Made here, not lazily, because password() and start() dereference it with no check.
    password_ = std::make_unique<TfrmPassword>(platform);

    connect(password_.get(), &TfrmPassword::accessGranted, this, [this] {
        showStart();
        password_->hide();
    });
    connect(password_.get(), &TfrmPassword::changePasswordRequested, this, [this] {
        cambiaPassword().show();
        password_->hide();
    });
    connect(password_.get(), &TfrmPassword::exitRequested, this, &ScreenSet::ended);
}

ScreenSet::~ScreenSet() = default;

TfrmAvvio& ScreenSet::avvio() {
    // Creation and connection share this branch: connecting on every call would add one more copy
    // of each handler per call, and a single signal would then run it several times.
    if (!avvio_) {
        avvio_ = std::make_unique<TfrmAvvio>(platform_);
        connect(avvio_.get(), &TfrmAvvio::createRequested, this, [this] {
            creaCatalogo().showMaximized();
            avvio_->hide();
        });
        connect(avvio_.get(), &TfrmAvvio::openRequested, this, [this] {
            apriCatalogo().showMaximized();
            avvio_->hide();
        });
        connect(avvio_.get(), &TfrmAvvio::exitRequested, this, &ScreenSet::ended);
    }
    return *avvio_;
}

TfrmCambiaPassword& ScreenSet::cambiaPassword() {
    if (!cambiaPassword_) {
        cambiaPassword_ = std::make_unique<TfrmCambiaPassword>(platform_);
        // The change screen hides itself once this returns.
        connect(cambiaPassword_.get(), &TfrmCambiaPassword::closed, this, [this] {
            // Emptied before the login screen reappears, so nothing typed earlier is left in it.
            password_->clearPassword();
            password_->show();
        });
    }
    return *cambiaPassword_;
}

// These screens emit their signal while closing; they hide themselves afterwards.
TfrmCreaCatalogo& ScreenSet::creaCatalogo() {
    if (!creaCatalogo_) {
        creaCatalogo_ = std::make_unique<TfrmCreaCatalogo>(platform_);
        connect(creaCatalogo_.get(), &TfrmCreaCatalogo::closed, this, &ScreenSet::showStart);
    }
    return *creaCatalogo_;
}

TfrmApriCatalogo& ScreenSet::apriCatalogo() {
    if (!apriCatalogo_) {
        apriCatalogo_ = std::make_unique<TfrmApriCatalogo>(platform_);
        connect(apriCatalogo_.get(), &TfrmApriCatalogo::closedToStart, this, &ScreenSet::showStart);
        connect(apriCatalogo_.get(), &TfrmApriCatalogo::catalogueChosen, this,
                [this](const QString& percorso, const QString& nome) {
                    // archivio() makes the editor on the first choice; later choices reuse the
                    // same editor and call setCatalogue() again with the new path and name.
                    archivio().setCatalogue(percorso, nome);
                    archivio_->showMaximized();
                });
    }
    return *apriCatalogo_;
}

TfrmArchivio_Euro_01& ScreenSet::archivio() {
    if (!archivio_) {
        archivio_ = std::make_unique<TfrmArchivio_Euro_01>(platform_);
        connect(archivio_.get(), &TfrmArchivio_Euro_01::closed, this, &ScreenSet::showStart);
    }
    return *archivio_;
}

void ScreenSet::start() {
    password_->show();
}

void ScreenSet::showStart() {
    // Makes the start screen on the first return to it, whether that comes from the login screen
    // or from a closing screen.
    avvio().showMaximized();
}
