/*
 * Builds the screen that creates a new, empty catalogue file and lets the user type its name. The
 * screen is a fixed panel of boxes, pictures, one name input and three buttons. The window filters
 * the input's events: single-character key presses listed in kFilteredKeys are swallowed, and
 * input-method commits are sent on again without those characters. On Applica, the name is checked
 * for emptiness and for a clash with existing catalogue files, then validated, and finally created
 * with NewOnly. Each programmatic show clears the input and gives it the focus, and every close
 * emits closed().
 */
#include "CreaCatalogo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "Art.h"
#include "CatalogueNames.h"
#include "Formats.h"
#include "Guard.h"
#include "Guida.h"
#include "HelpTopics.h"
#include "Platform.h"
#include "Scheda.h"
#include "ScreenParts.h"

namespace {

// Shown when the name left after trimControl is empty; the input then takes the focus back.
const QString kEmptyName = QStringLiteral(
    "Attenzione: per creare l'archivio \u00E8 necessario indicare il nome del nuovo catalogo.");
// Shown when catalogueNameTaken finds the name among the catalogue files of the program folder;
// the typed name stays in place for editing.
const QString kNameTaken = QStringLiteral(
    "Attenzione: il nome del catalogo indicato \u00E8 gi\u00E0 stato utilizzato in "
    "precedenza.\r\n\r\nInserire un nome diverso oppure, se si desidera aprire un catalogo "
    "gi\u00E0 creato, premere il pulsante Apri catalogo esistente.");
// Shown once the empty file exists, just before the screen closes itself.
const QString kCreated = QStringLiteral(
    "Il file di archivio relativo al nuovo catalogo \u00E8 stato creato con successo.\r\n\r\n"
    "E' ora possibile visualizzarlo nell'elenco dei cataloghi esistenti.");

// Characters that typing never puts into the name.
const QString kFilteredKeys = QStringLiteral("\"*/:<>?\\\u00B0\u00C7\u00D1\u00E7\u00F1");

// Alice blue with a sky-blue border; yellow while the input has the focus.
const QString kNameStyle = QStringLiteral(
    "QLineEdit { background: #F0F8FF; border: 1px solid #87CEEB; padding-left: 4px; }"
    "QLineEdit:focus { background: #FFFF00; }");

// Used for input-method commits, which can carry several characters at once; key presses are
// checked one character at a time by txtFileKeyPress instead. For example, the commit "a:b" comes
// back as "ab".
QString withoutFilteredKeys(QString text) {
    text.removeIf([](QChar c) { return kFilteredKeys.contains(c); });
    return text;
}

}  // namespace

// All geometry below is in fixed panel coordinates; the finished panel is handed to GradientWindow
// by setPanel.
TfrmCreaCatalogo::TfrmCreaCatalogo(Platform& platform, QWidget* parent)
    : GradientWindow(kScreenTop, Qt::white, parent), platform_(platform) {
    setObjectName(QStringLiteral("frmCreaCatalogo"));
    setWindowTitle(QStringLiteral(" Vantorio - Creazione catalogo numismatico"));
    setWindowIcon(QIcon(art("vantorio")));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setFixedSize(kPanelWidth, kPanelHeight);

    addBox(panel, "bkgSfondo02", {8, 8, 978, 676}, kSteelBlue, Qt::white);
    addBox(panel, "bkgSfondo01", {8, 8, 180, 145}, Qt::white);
    addPicture(panel, "icoIcona04", "moneta", {28, 15, 138, 133});
    addPicture(panel, "icoIstruzioni", "crea_istruzioni", {200, 28, 658, 104});
    addBox(panel, "bkgSfondo03", {188, 152, 798, 169}, Qt::white);
    addPicture(panel, "icoMano", "mano", {580, 158, 30, 58});
    auto* imgGuida = addButton(panel, "imgGuida", "aiuto", {946, 160, 29, 28});
    addBox(panel, "bkgFile", {204, 220, 768, 58}, kSteelBlue, QColor(0xBF, 0xD6, 0xE8))
        ->setGradient(kSteelBlue, Qt::white);

    txtFile_ = new QLineEdit(panel);
    txtFile_->setObjectName(QStringLiteral("txtFile"));
    txtFile_->setGeometry(216, 232, 744, 34);
    txtFile_->setFont(verdana(16, true));
    txtFile_->setStyleSheet(kNameStyle);
    // The window sees the input's key presses and input-method events before the input does; see
    // eventFilter.
    txtFile_->installEventFilter(this);

    addBox(panel, "bkgSfondo04", {188, 296, 230, 361}, Qt::white);
    addPicture(panel, "icoIcona03", "mani_verticale", {200, 322, 206, 324});
    addBox(panel, "bkgSfondo05", {526, 576, 433, 81}, kBlanchedAlmond, Qt::white);
    auto* btnAnnulla = addButton(panel, "btnAnnulla", "btn_annulla", {540, 588, 193, 58});
    auto* btnApplica = addButton(panel, "btnApplica", "btn_applica", {752, 588, 193, 58});

    connect(imgGuida, &PictureButton::clicked, this, &TfrmCreaCatalogo::imgGuidaClick);
    connect(btnAnnulla, &PictureButton::clicked, this, &TfrmCreaCatalogo::btnAnnullaClick);
    // The refusals below are thrown: caught here, so they never unwind through Qt's dispatch.
    connect(btnApplica, &PictureButton::clicked, this,
            [this]() { guarded(platform_, this, [this]() { btnApplicaClick(); }); });

    setPanel(panel);
    setMinimumSize(640, 480);
    // FormCreate runs once, here; FormShow runs on each programmatic show, through showEvent.
    FormCreate();
}

void TfrmCreaCatalogo::FormCreate() {
    applyFormatSettings();
    // Limits typed text to kMaxNameLength, that is 250 characters.
    txtFile_->setMaxLength(kMaxNameLength);
}

// Clears any name left over from an earlier showing of the same window.
void TfrmCreaCatalogo::FormShow() {
    txtFile_->clear();
    txtFile_->setFocus();
}

// A true result makes eventFilter swallow the key. Only texts of exactly one character are
// checked: a key with no text, such as an arrow or Backspace, always passes. A key whose text is
// "*" is swallowed.
bool TfrmCreaCatalogo::txtFileKeyPress(const QKeyEvent* event) const {
    const QString text = event->text();
    return text.size() == 1 && kFilteredKeys.contains(text.front());
}

bool TfrmCreaCatalogo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFile_ && event->type() == QEvent::KeyPress) {
        // Returning true here means the QLineEdit never sees the refused key.
        return txtFileKeyPress(static_cast<QKeyEvent*>(event));
    }
    // Characters composed by an input method are typed too: pass the commit on without them.
    if (watched == txtFile_ && event->type() == QEvent::InputMethod) {
        const auto* input = static_cast<QInputMethodEvent*>(event);
        const QString kept = withoutFilteredKeys(input->commitString());
        // A commit without any filtered character goes on unchanged to the base filter.
        if (kept != input->commitString()) {
            // The rebuilt event keeps the preedit text, the attributes and the replacement range,
            // and carries only the reduced commit. It passes through this filter again when it is
            // sent, but kept has no filtered characters left, so it goes straight on and the loop
            // ends.
            QInputMethodEvent filtered(input->preeditString(), input->attributes());
            filtered.setCommitString(kept, input->replacementStart(), input->replacementLength());
            QCoreApplication::sendEvent(txtFile_, &filtered);
            return true;
        }
    }
    return GradientWindow::eventFilter(watched, event);
}

void TfrmCreaCatalogo::btnApplicaClick() {
    // Every check and the file name below use the result of trimControl, not the raw text of the
    // input.
    const QString name = trimControl(txtFile_->text());
    if (name.isEmpty()) {
        platform_.notice(this, NoticeKind::Warning, kEmptyName);
        txtFile_->setFocus();
        return;
    }
    const QString folder = platform_.programFolder();
    // This check runs before isValidCatalogueName, so a name that is both taken and invalid gets
    // the friendly warning rather than the thrown error.
    if (catalogueNameTaken(catalogueFiles(folder), name)) {
        platform_.notice(this, NoticeKind::Warning, kNameTaken);
        return;
    }
    // Failures here are the system's to report: the general error handler shows them.
    if (!isValidCatalogueName(name)) {
        // Leaves the screen open, since close() below is never reached.
        throw CatalogueFileError(kBadNameDescription);
    }
    // The program folder must end with a separator for this concatenation to land inside it.
    QFile file(folder + name + kCatalogueExtension);
    // With NewOnly, open fails when the file already exists, for instance if it appeared after the
    // check above. An existing catalogue is therefore never truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw CatalogueFileError(file.errorString());
    }
    // Nothing is written, so the new catalogue starts as an empty file.
    file.close();
    platform_.notice(this, NoticeKind::Information, kCreated);
    // Goes through closeEvent, which emits closed().
    close();
}

void TfrmCreaCatalogo::btnAnnullaClick() {
    close();
}

void TfrmCreaCatalogo::imgGuidaClick() {
    showHelpTopic(platform_, this, catalogueTopic());
}

void TfrmCreaCatalogo::showEvent(QShowEvent* event) {
    GradientWindow::showEvent(event);
    // Spontaneous shows come from the window system, for example when the window is restored. Only
    // a show requested by the program resets the name.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TfrmCreaCatalogo::closeEvent(QCloseEvent* event) {
    // Every way out (Applica, Annulla or the window's own close button) is accepted, so closed()
    // is emitted for each of them.
    event->accept();
    emit closed();
}
