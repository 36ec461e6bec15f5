/*
 * Runs the screen that lists the catalogue files of the program folder in Italian dictionary
 * order, deletes the selected one after a confirmation, and closes either to open one or to go
 * back. Each show made by the program resets the mode to "avvio" and relists the folder; Apri
 * stores the selected entry's text and sets "monete" before closing, and closeEvent reads that
 * mode to emit catalogueChosen or closedToStart. After each listing nothing is selected or
 * current, so nothing reads as chosen until the person picks an entry.
 */
#include "ApriCatalogo.h"

#include <QCloseEvent>
#include <QCollator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QShortcut>

#include "Art.h"
#include "CatalogueNames.h"
#include "Formats.h"
#include "Guard.h"
#include "Guida.h"
#include "HelpTopics.h"
#include "Platform.h"
#include "ScreenParts.h"

namespace {

// The two values of modalita_: the start mode sends closing back to the start screen, the open
// mode hands over the chosen catalogue.
const QString kStartMode = QStringLiteral("avvio");
const QString kOpenMode = QStringLiteral("monete");

const QString kEmptyList = QStringLiteral("Attenzione: l'elenco non contiene nessun catalogo.");
const QString kSelectToOpen = QStringLiteral(
    "Attenzione: selezionare il catalogo dall'elenco prima di premere il pulsante Apri "
    "archivio.");
const QString kSelectToDelete = QStringLiteral(
    "Attenzione: selezionare dall'elenco il catalogo da eliminare prima di premere il pulsante "
    "del cestino.");
const QString kConfirmDelete = QStringLiteral(
    "Si sta per eliminare il catalogo selezionato. Si ricorda che il file eliminato non potr\u00E0 "
    "essere recuperato.\r\n\r\nSi conferma l'eliminazione dell'archivio?");
const QString kDeleted = QStringLiteral("Il catalogo \u00E8 stato eliminato con successo.");
const QString kNotDeleted =
    QStringLiteral("Attenzione: non \u00E8 stato possibile eliminare il catalogo selezionato.");

// Italian dictionary order, letter case aside; equal keys fall back to the exact text so the
// order never depends on the folder's.
bool collatesBefore(const QString& left, const QString& right) {
    // Built once, on first use, and shared by every comparison the sorted list makes.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Italian, QLocale::Italy));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int order = collator.compare(left, right);
    // Two names the collator ranks equal, such as "euro.num" and "Euro.num", are then ordered by
    // their exact UTF-16 values, so "Euro.num" comes first.
    return order != 0 ? order < 0 : left < right;
}

// Without a current item until the person picks one: a list that took the focus would otherwise
// mark its first entry, which reads as chosen although nothing is selected.
class CatalogueList final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* event) override {
        // Checked before the base handler, which may make the first entry current when the list
        // gains focus; only a current index that the handler itself added is cleared again.
        const bool hadCurrent = currentIndex().isValid();
        QListWidget::focusInEvent(event);
        if (!hadCurrent && selectedItems().isEmpty()) {
            selectionModel()->clearCurrentIndex();
        }
    }
};

class CatalogueEntry final : public QListWidgetItem {
public:
    explicit CatalogueEntry(const QString& fileName) : QListWidgetItem(fileName) {
        QFont font(QStringLiteral("Courier New"), 14);
        font.setStyleHint(QFont::TypeWriter);
        setFont(font);
        setForeground(Qt::black);
    }
    // The list sorts with this operator because sorting is enabled on it, so entries follow
    // collatesBefore rather than plain text order.
    bool operator<(const QListWidgetItem& other) const override {
        return collatesBefore(text(), other.text());
    }
};

}  // namespace

TfrmApriCatalogo::TfrmApriCatalogo(Platform& platform, QWidget* parent)
    : GradientWindow(kScreenTop, Qt::white, parent), platform_(platform) {
    setObjectName(QStringLiteral("frmApriCatalogo"));
    setWindowTitle(QStringLiteral(" Vantorio - Apertura catalogo numismatico"));
    setWindowIcon(QIcon(art("vantorio")));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setFixedSize(kPanelWidth, kPanelHeight);

    addBox(panel, "bkgSfondo02", {8, 8, 978, 676}, kSteelBlue, Qt::white);
    addBox(panel, "bkgSfondo01", {8, 8, 144, 119}, Qt::white);
    addPicture(panel, "icoIcona04", "tavolo_piccolo", {10, 10, 136, 112});
    addPicture(panel, "icoIstruzioni", "apri_istruzioni", {168, 22, 614, 103});
    addBox(panel, "bkgSfondo03", {8, 144, 978, 417}, Qt::white);
    auto* btnElimina = addButton(panel, "btnElimina", "cestino", {24, 156, 46, 45});
    addPicture(panel, "icoMano", "mano", {490, 148, 30, 58});
    auto* imgGuida = addButton(panel, "imgGuida", "aiuto", {946, 156, 29, 28});
    addBox(panel, "shpCornice", {24, 216, 946, 316}, kBlanchedAlmond);

    lstFiles_ = new CatalogueList(panel);
    lstFiles_->setObjectName(QStringLiteral("lstFiles"));
    lstFiles_->setGeometry(34, 224, 926, 298);
    lstFiles_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFiles_->setSortingEnabled(true);

    lblCreati_ = new QLabel(panel);
    lblCreati_->setObjectName(QStringLiteral("lblCreati"));
    lblCreati_->setFont(verdana(12));
    lblCreati_->setStyleSheet(QStringLiteral("color: #008000;"));
    lblCreati_->move(24, 537);

    addBox(panel, "bkgSfondo06", {30, 582, 220, 81}, kBlanchedAlmond, Qt::white);
    auto* btnAnnulla = addButton(panel, "btnAnnulla", "btn_annulla", {44, 594, 193, 58});
    addBox(panel, "bkgSfondo05", {745, 582, 220, 81}, kBlanchedAlmond, Qt::white);
    auto* btnApri = addButton(panel, "btnApri", "btn_apri_archivio", {758, 594, 193, 58});

    connect(btnElimina, &PictureButton::clicked, this,
            guardedSlot(platform_, this, &TfrmApriCatalogo::btnEliminaClick));
    connect(imgGuida, &PictureButton::clicked, this, &TfrmApriCatalogo::imgGuidaClick);
    connect(btnAnnulla, &PictureButton::clicked, this, &TfrmApriCatalogo::btnAnnullaClick);
    escapeClicks(this, btnAnnulla);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, imgGuida,
            &QAbstractButton::click);
    connect(btnApri, &PictureButton::clicked, this,
            guardedSlot(platform_, this, &TfrmApriCatalogo::btnApriClick));
    connect(lstFiles_, &QListWidget::itemDoubleClicked, this, &TfrmApriCatalogo::lstFilesDblClick);

    setPanel(panel);
    setMinimumSize(640, 480);
    // Runs last, once every widget it touches exists.
    FormCreate();
}

void TfrmApriCatalogo::FormCreate() {
    applyFormatSettings();
    lblCreati_->setText(QStringLiteral("Sono stati creati 0 cataloghi numismatici."));
    // adjustSize follows each text change because the label is only placed with move and has no
    // layout to resize it.
    lblCreati_->adjustSize();
}

void TfrmApriCatalogo::FormShow() {
    // Reset on each show, so a mode left at "monete" by an earlier Apri does not open a catalogue
    // when this screen next closes.
    modalita_ = kStartMode;
    ElencaFile();
}

void TfrmApriCatalogo::ElencaFile() {
    lstFiles_->clear();
    for (const QString& file : catalogueFiles(platform_.programFolder())) {
        lstFiles_->addItem(new CatalogueEntry(file));
    }
    // Adding items can leave a current index; clearing both it and the selection means Apri and
    // the delete button warn until the person picks an entry.
    lstFiles_->clearSelection();
    lstFiles_->selectionModel()->clearCurrentIndex();
    lblCreati_->setText(QStringLiteral("Sono stati creati %1 cataloghi numismatici.")
                            .arg(QString::number(lstFiles_->count())));
    lblCreati_->adjustSize();
}

QListWidgetItem* TfrmApriCatalogo::selectedEntry() const {
    const QList<QListWidgetItem*> selected = lstFiles_->selectedItems();
    // SingleSelection allows at most one selected item, so the first is the only one.
    return selected.isEmpty() ? nullptr : selected.first();
}

void TfrmApriCatalogo::btnApriClick() {
    // An empty list is reported before a missing selection, since a list with no entries can have
    // no selection either.
    if (lstFiles_->count() == 0) {
        platform_.notice(this, NoticeKind::Warning, kEmptyList);
        return;
    }
    const QListWidgetItem* entry = selectedEntry();
    if (!entry) {
        platform_.notice(this, NoticeKind::Warning, kSelectToOpen);
        return;
    }
    // close() runs closeEvent, which reads chosen_ and the open mode to emit catalogueChosen.
    chosen_ = entry->text();
    modalita_ = kOpenMode;
    close();
}

void TfrmApriCatalogo::btnEliminaClick() {
    if (lstFiles_->count() == 0) {
        platform_.notice(this, NoticeKind::Warning, kEmptyList);
        return;
    }
    const QListWidgetItem* entry = selectedEntry();
    if (!entry) {
        platform_.notice(this, NoticeKind::Warning, kSelectToDelete);
        return;
    }
    if (platform_.notice(this, NoticeKind::Question, kConfirmDelete) == NoticeButton::No) {
        return;
    }
    // The entry's exact text: a trimmed name could be a different catalogue.
    if (QFile::remove(platform_.programFolder() + entry->text())) {
        platform_.notice(this, NoticeKind::Information, kDeleted);
    } else {
        platform_.notice(this, NoticeKind::Error, kNotDeleted);
    }
    modalita_ = kStartMode;
    ElencaFile();
}

void TfrmApriCatalogo::btnAnnullaClick() {
    close();
}

void TfrmApriCatalogo::imgGuidaClick() {
    showHelpTopic(platform_, this, catalogueTopic());
}

void TfrmApriCatalogo::lstFilesDblClick(QListWidgetItem* item) {
    // Selecting is all a double click does; opening takes the Apri button.
    lstFiles_->setCurrentItem(item);
}

void TfrmApriCatalogo::showEvent(QShowEvent* event) {
    GradientWindow::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show made by the program resets the mode and relists.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TfrmApriCatalogo::closeEvent(QCloseEvent* event) {
    event->accept();
    // The name drops the last four characters, the length of ".num": "Euro.NUM" gives "Euro";
    // catalogueFiles matches the extension in any letter case, so the cut always removes the
    // extension.
    if (modalita_ == kOpenMode) {
        // The entry's exact text, as for deleting: a trimmed name could be another catalogue.
        emit catalogueChosen(platform_.programFolder() + chosen_, chosen_.left(chosen_.size() - 4));
    } else {
        emit closedToStart();
    }
}
