/*
 * Export screen: a fixed dialog whose grid views an ExportGrid model, loaded from the editor's
 * catalogue file when the program shows the dialog. Three picture buttons export, open the help
 * topic and close the screen, and StatusHints shows each button's hint in the blue bar at the
 * bottom. Export first commits any cell still being edited, asks before writing, and writes the
 * model through saveExport to the export file in the program folder. An ExportError is reported
 * with a notice; on success the screen offers to open the file. Row heights and column widths are
 * fixed from kRowHeight and kExportColumns, so the view never measures cells.
 */
#include "ExpEuro_01.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTableView>

#include "Art.h"
#include "ExportWriter.h"
#include "FixedDialog.h"
#include "Guard.h"
#include "Guida.h"
#include "HelpTopics.h"
#include "OpenURL.h"
#include "Platform.h"
#include "RecordEditor.h"
#include "ScreenParts.h"
#include "Widgets.h"

namespace {

const QColor kBackground(0xEE, 0xED, 0xED);
const QColor kSlateBlue(0x6A, 0x5A, 0xCD);
const QColor kShadedRow(0xEA, 0xF1, 0xEA);

const QString kAskExport = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
    "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kAskOpen = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di "
    "Excel?");
const QString kExportFailed = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di "
    "Excel non sia già aperto.");

// Both notice buttons, combined as a bitmask for the question notices.
constexpr NoticeButtons kYesNo = int(NoticeButton::Yes) | int(NoticeButton::No);

// The grid; a cell still being typed in counts as typed when the export runs, since the picture
// buttons take no focus away from it.
class RecordGrid final : public QTableView {
public:
    using QTableView::QTableView;

    // A closed editor is a no-op. commitData passes the editor's text to the model's setData, so
    // it lands among the model's edits. closeEditor then removes the editor before the export
    // reads the rows.
    void commitOpenEditor() {
        if (state() != EditingState) {
            return;
        }
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

// The wait cursor while the whole catalogue is read or written.
class BusyCursor final {
public:
    // Override cursors stack, so every BusyCursor undoes exactly its own wait cursor when it
    // leaves scope. This holds even when an exception leaves that scope.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

TfrmExpEuro_01::TfrmExpEuro_01(Platform& platform, RecordEditor& editor, QWidget* parent)
    : QDialog(parent), platform_(platform), editor_(editor), model_(new ExportGrid(this)) {
    setObjectName(QStringLiteral("frmExpEuro_01"));
    setWindowTitle(QStringLiteral(" Esporta catalogo monete in Microsoft Excel"));
    QWidget* panel = setUpFixedDialog(this, {862, 560}, {837, 533}, kBackground, kBackground,
                                      platform_.availableSize());
    status_ = new StatusHints(this);
    status_->addBlanker(this);
    status_->addBlanker(panel->parentWidget());
    status_->addBlanker(panel);

    auto* shpSfondo = addBox(panel, "shpSfondo", {8, 8, 821, 65}, Qt::white);
    status_->addBlanker(shpSfondo);
    addPicture(panel, "imgLogo", "export_logo", {13, 13, 505, 55});
    addPicture(panel, "icoHand", "export_mano", {528, 32, 31, 25});

    struct Button {
        const char* name;
        const char* picture;
        QRect geometry;
        const char* hint;
        void (TfrmExpEuro_01::*handler)();
    };
    // Each entry gives a button's object name, art, geometry, hint and click handler. The hint
    // serves both as the accessible name and as the status-bar text.
    const Button buttons[] = {
        {"cmdEsporta",
         "esporta",
         {566, 15, 49, 50},
         "Esporta l'archivio in formato Microsoft Excel.",
         &TfrmExpEuro_01::cmdEsportaClick},
        {"cmdGuida",
         "guida",
         {670, 13, 50, 55},
         "Visualizza la pagina della guida sensibile al contesto.",
         &TfrmExpEuro_01::cmdGuidaClick},
        {"cmdEsci",
         "esci",
         {766, 15, 40, 50},
         "Esci da questo ambiente di lavoro.",
         &TfrmExpEuro_01::cmdEsciClick},
    };
    for (const Button& b : buttons) {
        auto* button = new PictureButton(art(b.picture), panel);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(b.geometry);
        button->setAccessibleName(QString::fromUtf8(b.hint));
        status_->addHint(button, QString::fromUtf8(b.hint));
        connect(button, &QAbstractButton::clicked, this, b.handler);
        // Comparing handlers picks out two buttons: the exit button is passed to escapeClicks, and
        // the help button gets an F1 shortcut that clicks it.
        if (b.handler == &TfrmExpEuro_01::cmdEsciClick) {
            escapeClicks(this, button);
        } else if (b.handler == &TfrmExpEuro_01::cmdGuidaClick) {
            connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, button,
                    &QAbstractButton::click);
        }
    }

    grdRecords_ = new RecordGrid(panel);
    grdRecords_->setObjectName(QStringLiteral("grdRecords"));
    grdRecords_->setGeometry(8, 80, 821, 409);
    grdRecords_->setModel(model_);
    grdRecords_->setWordWrap(false);
    grdRecords_->setAlternatingRowColors(true);
    QPalette shading = grdRecords_->palette();
    shading.setColor(QPalette::AlternateBase, kShadedRow);
    grdRecords_->setPalette(shading);
    grdRecords_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Double-clicking, the edit key or simply typing starts editing. Only columns flagged editable
    // in kExportColumns accept the edit, because the model's flags grant ItemIsEditable only to
    // those columns.
    grdRecords_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    grdRecords_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed row heights and column widths: the view never measures a cell, whatever the count.
    QHeaderView* rows = grdRecords_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    QHeaderView* columns = grdRecords_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < kExportColumnCount; ++c) {
        // Widths come from the column table: for example, colNum is 60 and colDescrizione is 250.
        columns->resizeSection(c, kExportColumns[static_cast<std::size_t>(c)].width);
    }
    for (QWidget* surface : {static_cast<QWidget*>(grdRecords_), grdRecords_->viewport(),
                             static_cast<QWidget*>(columns), columns->viewport(),
                             static_cast<QWidget*>(grdRecords_->horizontalScrollBar()),
                             static_cast<QWidget*>(grdRecords_->verticalScrollBar())}) {
        status_->addBlanker(surface);
    }

    auto* shpInfo = addBox(panel, "shpInfo", {8, 493, 821, 32}, kSlateBlue);
    status_->addBlanker(shpInfo);
    panInfo_ = new QLabel(QStringLiteral("Esportazione archivio in Microsoft Excel."), panel);
    panInfo_->setObjectName(QStringLiteral("panInfo"));
    status_->setLine(panInfo_);
    panInfo_->setGeometry(14, 499, 809, 20);
    QFont tahoma(QStringLiteral("Tahoma"), 12);
    tahoma.setStyleHint(QFont::SansSerif);
    panInfo_->setFont(tahoma);
    panInfo_->setStyleSheet(QStringLiteral("color: white;"));
}

void TfrmExpEuro_01::showEvent(QShowEvent* event) {
    // Centring and loading happen only on shows the program makes. Spontaneous shows, which come
    // from the window system such as restoring a minimised window, neither move the dialog nor
    // reload the grid.
    if (!event->spontaneous()) {
        centreOnScreen(this, platform_.screenSize());
    }
    QDialog::showEvent(event);
    // The load runs after the base class has handled the show, so the window is already visible
    // while the wait cursor is up.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TfrmExpEuro_01::FormShow() {
    const BusyCursor busy;
    // An access failure is silent: the rows read so far stay, the others stay empty.
    model_->load(editor_.catalogue().Percorso);
}

void TfrmExpEuro_01::cmdEsportaClick() {
    guarded(platform_, this, [&] {
        // grdRecords_ is created as a RecordGrid in the constructor, and this cast relies on that.
        static_cast<RecordGrid*>(grdRecords_)->commitOpenEditor();
        // Only an explicit No stops the export; any other answer lets it go on.
        if (platform_.notice(this, NoticeKind::Question, kAskExport, kYesNo) == NoticeButton::No) {
            return;
        }
        const QString path = platform_.programFolder() + kExportFileName;
        try {
            // The wait cursor is scoped inside the try, so it is restored before the failure
            // notice appears.
            const BusyCursor busy;
            saveExport(*model_, path);
        } catch (const ExportError&) {
            platform_.notice(this, NoticeKind::Plain, kExportFailed);
            return;
        }
        // Any answer other than No opens the file.
        if (platform_.notice(this, NoticeKind::Question, kAskOpen, kYesNo) != NoticeButton::No) {
            const QChar quote(u'"');
            // The path is wrapped in double quotes before it is passed to TMisc::Open.
            TMisc::Open(platform_, quote + path + quote);
        }
    });
}

void TfrmExpEuro_01::cmdGuidaClick() {
    showHelpTopic(platform_, this, exportTopic());
}

// Closing the screen rejects the dialog. Any typed cells stay only in the model and are never
// written.
void TfrmExpEuro_01::cmdEsciClick() {
    reject();
}
