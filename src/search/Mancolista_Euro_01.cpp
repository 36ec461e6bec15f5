/*
 * A dialog that lists, in a ResultPanel, the catalogue records that inMancolista accepts. It
 * rebuilds the list on each programmatic show and empties it again when the dialog closes. The
 * panel's find, print and close buttons and its double-click signal are wired to this class's
 * handlers. A double click opens the matching records in the shared RecordEditor and closes with
 * accept, and printing goes through stampaRiepilogo with the frxReport_ template and the lines as
 * shown.
 */
#include "Mancolista_Euro_01.h"

#include <exception>

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "FixedDialog.h"
#include "Formats.h"
#include "Guard.h"
#include "Platform.h"
#include "RecordEditor.h"
#include "Report.h"
#include "ResultPanel.h"
#include "Riepilogo.h"
#include "RiepilogoReport.h"
#include "Widgets.h"

TfrmMancolista_Euro_01::TfrmMancolista_Euro_01(Platform& platform, RecordEditor& editor,
                                               QWidget* parent)
    : QDialog(parent), platform_(platform), editor_(editor), frxReport_(makeRiepilogoTemplate()) {
    setObjectName(QStringLiteral("frmMancolista_Euro_01"));
    setWindowTitle(QStringLiteral(" Mancolista monete"));
    applyFormatSettings();
    QWidget* panContainer = setUpFixedDialog(this, {862, 560}, {kPanelWidth, kPanelHeight},
                                             Qt::black, Qt::white, platform_.availableSize());
    results_ = new ResultPanel(platform_, panContainer, "mancolista_banner");
    connect(results_->btnTrova(), &QPushButton::clicked, this,
            &TfrmMancolista_Euro_01::btnTrovaClick);
    connect(results_->btnStampa(), &QPushButton::clicked, this,
            &TfrmMancolista_Euro_01::btnStampaClick);
    connect(results_->btnChiudi(), &QPushButton::clicked, this,
            &TfrmMancolista_Euro_01::btnChiudiClick);
    escapeClicks(this, results_->btnChiudi());
    connect(results_, &ResultPanel::doubleClicked, this,
            &TfrmMancolista_Euro_01::lstRecordsDblClick);
}

TfrmMancolista_Euro_01::~TfrmMancolista_Euro_01() = default;

const QStringList& TfrmMancolista_Euro_01::righe() const {
    return results_->lines();
}

void TfrmMancolista_Euro_01::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show requested by the program rebuilds the list, so restoring keeps the
    // selection and find state.
    if (!event->spontaneous()) {
        // Centred on the screen, whoever the owner is.
        centreOnScreen(this, platform_.screenSize());
        FormShow();
    }
}

void TfrmMancolista_Euro_01::FormShow() {
    results_->reset();
    QStringList lines;
    // Only std::exception is caught here; anything else thrown while reading leaves the show
    // event.
    try {
        collectMancolista(editor_.catalogue().Percorso, lines);
    } catch (const std::exception&) {
        // Silent: the lines read before the failure are listed.
    }
    results_->setLines(std::move(lines));
    // Focus goes to the find input so a key can be typed at once.
    results_->txtTrova()->setFocus(Qt::OtherFocusReason);
}

void TfrmMancolista_Euro_01::btnTrovaClick() {
    results_->trova();
}

void TfrmMancolista_Euro_01::lstRecordsDblClick() {
    // No mode word here: every record with the chosen line is shown.
    results_->apriSelezionata(editor_, true);
    // accept runs even when no line was selected or the catalogue could not be read, so a double
    // click always closes the dialog.
    accept();
}

void TfrmMancolista_Euro_01::btnStampaClick() {
    guarded(platform_, this, [this] {
        // The lines go to the printout in their shown order, so it matches what the list displays.
        stampaRiepilogo(platform_, this, *frxReport_, QStringLiteral("Mancolista monete"), righe());
    });
}

void TfrmMancolista_Euro_01::btnChiudiClick() {
    reject();
}

void TfrmMancolista_Euro_01::done(int result) {
    // The model is emptied on every close, accepted or rejected, so the lines do not stay in
    // memory between showings; FormShow rebuilds them from the file.
    results_->clear();
    QDialog::done(result);
}
