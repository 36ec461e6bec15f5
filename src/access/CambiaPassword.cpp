/*
 * Runs the change-password screen. The constructor lays out three masked inputs and two buttons on
 * the shared access panel. Key events of the inputs go through eventFilter to the KeyDown and
 * KeyUp handlers, and textChanged drives the Change handlers; each of these recomputes whether OK
 * is enabled. cmdOKClick checks the old password, then the confirmation, then the cipher's limits,
 * and only then writes through ScriviPassword. Closes from the window system are ignored; a close
 * from the program emits closed.
 */
#include "CambiaPassword.h"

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

const QString kOldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. E' necessario "
    "reinserire entrambi i valori.");
const QString kCannotStore = QStringLiteral(
    "Attenzione: la nuova password può contenere al massimo 255 caratteri e solo lettere, cifre "
    "e simboli dell'alfabeto latino.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");
const QString kChangeError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. Si "
    "consiglia di reinstallare il software.");

// Return is the main keyboard key; Enter is the keypad one.
bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TfrmCambiaPassword::TfrmCambiaPassword(Platform& platform, QWidget* parent)
    : GradientWindow(kSteelBlue, Qt::white, parent), platform_(platform) {
    setObjectName(QStringLiteral("frmCambiaPassword"));
    // Client area 411 by 418 with a 385 by 390 panel inside it.
    QWidget* panel =
        setUpAccessWindow(this, QStringLiteral(" Cambia password"), {411, 418}, {385, 390});

    auto* shpSfondo = new Box(kSteelBlue, panel);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGradient(kSteelBlue, Qt::white);
    shpSfondo->setBorder(Qt::white);
    shpSfondo->setGeometry(8, 8, 369, 334);

    addPicture(panel, "imgLogo", "cambiapassword_logo", {16, 16, 353, 148});

    makeLabel(panel, "lblRigo05", QStringLiteral("Vecchia password:"), {16, 172});
    txtPasswordOld_ =
        makePasswordInput(panel, "txtPasswordOld", "effPasswordOld", {16, 193, 353, 22});
    makeLabel(panel, "lblRigo06", QStringLiteral("Nuova password:"), {16, 228});
    txtPasswordNew_ =
        makePasswordInput(panel, "txtPasswordNew", "effPasswordNew", {16, 249, 353, 22});
    makeLabel(panel, "lblRigo07", QStringLiteral("Conferma nuova password:"), {16, 284});
    txtConferma_ = makePasswordInput(panel, "txtConferma", "effConferma", {16, 305, 353, 22});

    auto* cmdEsci = new QPushButton(QStringLiteral("Chiudi"), panel);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(8, 350, 146, 32);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), panel);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(232, 350, 146, 32);
    // OK stays disabled until updateOK sees all three inputs non-blank.
    cmdOK_->setEnabled(false);

    setTabOrder(txtPasswordOld_, txtPasswordNew_);
    setTabOrder(txtPasswordNew_, txtConferma_);
    setTabOrder(txtConferma_, cmdEsci);
    setTabOrder(cmdEsci, cmdOK_);

    // The filter sees each key press before the line edit does, so eventFilter can swallow Enter.
    for (QLineEdit* input : {txtPasswordOld_, txtPasswordNew_, txtConferma_}) {
        input->installEventFilter(this);
    }
    connect(txtPasswordOld_, &QLineEdit::textChanged, this,
            &TfrmCambiaPassword::txtPasswordOldChange);
    connect(txtPasswordNew_, &QLineEdit::textChanged, this,
            &TfrmCambiaPassword::txtPasswordNewChange);
    connect(txtConferma_, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtConfermaChange);
    connect(cmdOK_, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
    escapeClicks(this, cmdEsci);
}

// Runs on every show from the program, so text typed in an earlier visit never remains.
void TfrmCambiaPassword::FormShow() {
    txtPasswordOld_->clear();
    txtPasswordNew_->clear();
    txtConferma_->clear();
    txtPasswordOld_->setFocus();
}

void TfrmCambiaPassword::txtPasswordOldChange() {
    updateOK();
}

void TfrmCambiaPassword::txtPasswordOldKeyUp() {
    updateOK();
}

// Enter only moves on, round the three inputs; it never submits.
void TfrmCambiaPassword::txtPasswordOldKeyDown(int key) {
    if (isEnter(key)) {
        txtPasswordNew_->setFocus();
    }
}

void TfrmCambiaPassword::txtPasswordNewChange() {
    updateOK();
}

void TfrmCambiaPassword::txtPasswordNewKeyUp() {
    updateOK();
}

void TfrmCambiaPassword::txtPasswordNewKeyDown(int key) {
    if (isEnter(key)) {
        txtConferma_->setFocus();
    }
}

void TfrmCambiaPassword::txtConfermaChange() {
    updateOK();
}

void TfrmCambiaPassword::txtConfermaKeyUp() {
    updateOK();
}

// Enter in the confirmation goes back to the old password, closing the round of the three inputs.
void TfrmCambiaPassword::txtConfermaKeyDown(int key) {
    if (isEnter(key)) {
        txtPasswordOld_->setFocus();
    }
}

// Each failed check shows a notice, clears the relevant inputs and returns before anything is
// written.
void TfrmCambiaPassword::cmdOKClick() {
    try {
        const QString folder = platform_.programFolder();
        // Throws on a file that exists but cannot be read, and on a stored value that is not hex;
        // both land in the catch below.
        const QString stored = LeggiPassword(folder);
        // normalForm upper-cases a to z and trims control characters, so a typed "abc" matches a
        // stored "ABC".
        const QString old = normalForm(txtPasswordOld_->text());
        // A missing file reads as empty text, which no old password may match.
        if (old.isEmpty() || old != stored) {
            platform_.notice(this, NoticeKind::Plain, kOldWrong);
            txtPasswordOld_->clear();
            txtPasswordOld_->setFocus();
            return;
        }
        // Compared as typed: a confirmation differing only in letter case is refused.
        if (trimControl(txtPasswordNew_->text()) != trimControl(txtConferma_->text())) {
            platform_.notice(this, NoticeKind::Plain, kNotConfirmed);
            clearNewPassword();
            return;
        }
        // The new password is stored in normal form: "secret" is written as "SECRET", and the
        // login then accepts "Secret" as well.
        const QString password = normalForm(txtPasswordNew_->text());
        // Refused before writing, or the stored password could never be typed again.
        if (!cipherCanCarry(password)) {
            platform_.notice(this, NoticeKind::Plain, kCannotStore);
            clearNewPassword();
            return;
        }
        // Throws when the file cannot be replaced; the old file then stays as it was.
        ScriviPassword(folder, password);
    } catch (const std::exception&) {
        platform_.notice(this, NoticeKind::Plain, kChangeError);
        return;
    }
    // The success notice and close sit outside the try block, so only the steps above can raise
    // kChangeError. This close comes from the program and therefore emits closed.
    platform_.notice(this, NoticeKind::Plain, kChanged);
    close();
}

void TfrmCambiaPassword::cmdEsciClick() {
    close();
}

void TfrmCambiaPassword::showEvent(QShowEvent* event) {
    // Non-spontaneous shows are the program's own show calls. Window-system shows, such as
    // restoring the window, neither re-centre it nor clear the inputs.
    if (!event->spontaneous()) {
        centreOnScreen(this, platform_.screenSize());
        FormShow();
    }
    GradientWindow::showEvent(event);
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event) {
    // Spontaneous closes come from the window system, such as the title bar, and are refused.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

bool TfrmCambiaPassword::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if (!press && !release) {
        return GradientWindow::eventFilter(watched, event);
    }
    // Only key events reach here, so the cast to QKeyEvent holds.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == txtPasswordOld_) {
        press ? txtPasswordOldKeyDown(key) : txtPasswordOldKeyUp();
    } else if (watched == txtPasswordNew_) {
        press ? txtPasswordNewKeyDown(key) : txtPasswordNewKeyUp();
    } else if (watched == txtConferma_) {
        press ? txtConfermaKeyDown(key) : txtConfermaKeyUp();
    } else {
        return GradientWindow::eventFilter(watched, event);
    }
    // Swallows only an Enter press; every other key, and every release, still reaches the line
    // edit.
    return press && isEnter(key);
}

void TfrmCambiaPassword::updateOK() {
    // Each input is judged after trimControl, so an input holding only control characters keeps OK
    // disabled.
    cmdOK_->setEnabled(!trimControl(txtPasswordOld_->text()).isEmpty() &&
                       !trimControl(txtPasswordNew_->text()).isEmpty() &&
                       !trimControl(txtConferma_->text()).isEmpty());
}

// Keeps the old password, which was already accepted, and puts the focus back on the new one.
void TfrmCambiaPassword::clearNewPassword() {
    txtPasswordNew_->clear();
    txtConferma_->clear();
    txtPasswordNew_->setFocus();
}
