/*
 * Runs the login screen. The constructor lays out one masked input and the OK, Esci and Cambia
 * password buttons on the shared access panel. The screen reaches the shell only through its three
 * signals. Key events of the input go through eventFilter to the KeyDown and KeyUp handlers, and
 * Enter with non-blank text submits. cmdOKClick compares the normal form of the typed text with
 * LeggiPassword, emits accessGranted on a match, and otherwise shows a notice and empties the
 * input.
 */
#include "Password.h"

#include <exception>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "AccessLook.h"
#include "Art.h"
#include "PasswordStore.h"
#include "Platform.h"
#include "Scheda.h"
#include "ScreenParts.h"

namespace {

const QColor kTitleBlue(0x7D, 0xA9, 0xCD);

const QString kWrongPassword = QStringLiteral("Attenzione: password errata.");
const QString kReadError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. Si "
    "consiglia di reinstallare il software.");

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TfrmPassword::TfrmPassword(Platform& platform, QWidget* parent)
    : GradientWindow(kSteelBlue, Qt::white, parent), platform_(platform) {
    setObjectName(QStringLiteral("frmPassword"));
    QWidget* panel =
        setUpAccessWindow(this, QStringLiteral(" Vantorio - Accesso"), {388, 405}, {360, 378});

    auto* shpSfondo = new Box(kSteelBlue, panel);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGradient(kSteelBlue, Qt::white);
    shpSfondo->setBorder(Qt::white);
    shpSfondo->setGeometry(8, 8, 344, 265);

    addPicture(panel, "imgLogo", "password_logo", {16, 16, 328, 160});

    auto* shpTitolo = new Box(kTitleBlue, panel);
    shpTitolo->setObjectName(QStringLiteral("shpTitolo"));
    shpTitolo->setGradient(kTitleBlue, Qt::white);
    shpTitolo->setBorder(Qt::white);
    shpTitolo->setGeometry(16, 184, 328, 81);

    makeLabel(panel, "lblRigo05", QStringLiteral("Immetti la password e premi OK."), {36, 200});
    txtPassword_ = makePasswordInput(panel, "txtPassword", "effPassword", {36, 222, 230, 22});

    cmdOK_ = new QPushButton(QStringLiteral("OK"), panel);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(280, 216, 49, 33);
    // OK stays disabled until updateOK sees non-blank text.
    cmdOK_->setEnabled(false);

    auto* cmdEsci = new QPushButton(QStringLiteral("Esci"), panel);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(8, 338, 146, 32);

    auto* btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), panel);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setGeometry(205, 338, 146, 32);

    setTabOrder(txtPassword_, cmdOK_);
    setTabOrder(cmdOK_, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    txtPassword_->installEventFilter(this);
    connect(txtPassword_, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(cmdOK_, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::clearPassword() {
    txtPassword_->clear();
    txtPassword_->setFocus();
}

// Unlike the change-password screen, showing does not clear the input; clearPassword does that.
void TfrmPassword::FormShow() {
    txtPassword_->setFocus();
}

void TfrmPassword::txtPasswordChange() {
    updateOK();
}

void TfrmPassword::txtPasswordKeyUp() {
    updateOK();
}

void TfrmPassword::txtPasswordKeyDown(int key) {
    // Enter on blank text submits nothing, yet eventFilter still swallows it.
    if (isEnter(key) && !trimControl(txtPassword_->text()).isEmpty()) {
        cmdOKClick();
    }
}

void TfrmPassword::cmdOKClick() {
    QString stored;
    try {
        // Throws on an unreadable file or a stored value that is not hex. In that case the typed
        // text is left in place.
        stored = LeggiPassword(platform_.programFolder());
    } catch (const std::exception&) {
        platform_.notice(this, NoticeKind::Plain, kReadError);
        return;
    }
    // A missing file reads as empty text, which must never let anyone in.
    const QString typed = normalForm(txtPassword_->text());
    // normalForm upper-cases a to z, so "secret" and "SECRET" both match a stored "SECRET".
    if (!typed.isEmpty() && typed == stored) {
        emit accessGranted();
        return;
    }
    platform_.notice(this, NoticeKind::Plain, kWrongPassword);
    clearPassword();
}

void TfrmPassword::cmdEsciClick() {
    // The close comes from the program and is accepted; the shell then acts on exitRequested.
    close();
    emit exitRequested();
}

void TfrmPassword::btnCambiaPasswordClick() {
    emit changePasswordRequested();
}

void TfrmPassword::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        centreOnScreen(this, platform_.screenSize());
        FormShow();
    }
    GradientWindow::showEvent(event);
}

// Emits nothing. Leaving the program is signalled only by cmdEsciClick.
void TfrmPassword::closeEvent(QCloseEvent* event) {
    if (event->spontaneous()) {
        event->ignore();
    } else {
        event->accept();
    }
}

bool TfrmPassword::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPassword_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        txtPasswordKeyDown(key);
        // Returning true keeps Enter from the line edit. All other keys, and every release, go on
        // to the base filter.
        if (isEnter(key)) {
            return true;
        }
    } else if (watched == txtPassword_ && event->type() == QEvent::KeyRelease) {
        txtPasswordKeyUp();
    }
    return GradientWindow::eventFilter(watched, event);
}

void TfrmPassword::updateOK() {
    // Text made only of control characters counts as blank, so OK stays disabled.
    cmdOK_->setEnabled(!trimControl(txtPassword_->text()).isEmpty());
}
