#include "ScreenSet.h"

#include "ApriCatalogo.h"
#include "Archivio_Euro_01.h"
#include "Avvio.h"
#include "CambiaPassword.h"
#include "CreaCatalogo.h"
#include "Formats.h"
#include "Password.h"

ScreenSet::ScreenSet(Platform& platform) {
    applyFormatSettings();
    password_ = std::make_unique<TfrmPassword>(platform);
    avvio_ = std::make_unique<TfrmAvvio>(platform);
    cambiaPassword_ = std::make_unique<TfrmCambiaPassword>(platform);
    creaCatalogo_ = std::make_unique<TfrmCreaCatalogo>(platform);
    apriCatalogo_ = std::make_unique<TfrmApriCatalogo>(platform);
    archivio_ = std::make_unique<TfrmArchivio_Euro_01>(platform);

    connect(password_.get(), &TfrmPassword::accessGranted, this, [this] {
        showStart();
        password_->hide();
    });
    connect(password_.get(), &TfrmPassword::changePasswordRequested, this, [this] {
        cambiaPassword_->show();
        password_->hide();
    });
    connect(password_.get(), &TfrmPassword::exitRequested, this, &ScreenSet::ended);
    // The change screen hides itself once this returns.
    connect(cambiaPassword_.get(), &TfrmCambiaPassword::closed, this, [this] {
        password_->clearPassword();
        password_->show();
    });

    connect(avvio_.get(), &TfrmAvvio::createRequested, this, [this] {
        creaCatalogo_->showMaximized();
        avvio_->hide();
    });
    connect(avvio_.get(), &TfrmAvvio::openRequested, this, [this] {
        apriCatalogo_->showMaximized();
        avvio_->hide();
    });
    connect(avvio_.get(), &TfrmAvvio::exitRequested, this, &ScreenSet::ended);

    // These screens emit their signal while closing; they hide themselves afterwards.
    connect(creaCatalogo_.get(), &TfrmCreaCatalogo::closed, this, &ScreenSet::showStart);
    connect(apriCatalogo_.get(), &TfrmApriCatalogo::closedToStart, this, &ScreenSet::showStart);
    connect(apriCatalogo_.get(), &TfrmApriCatalogo::catalogueChosen, this,
            [this](const QString& percorso, const QString& nome) {
                archivio_->setCatalogue(percorso, nome);
                archivio_->showMaximized();
            });
    connect(archivio_.get(), &TfrmArchivio_Euro_01::closed, this, &ScreenSet::showStart);
}

ScreenSet::~ScreenSet() = default;

void ScreenSet::start() {
    password_->show();
}

void ScreenSet::showStart() {
    avvio_->showMaximized();
}
