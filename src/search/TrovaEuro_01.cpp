/*
 * The search dialog builds ten labelled line edits on a start panel, each tied to the catalogue
 * field whose name it gives, found by index in kFields. Cerca turns the typed texts into a
 * SearchCriteria, collects the lines of the matching records, hands them to the ResultPanel and
 * swaps the background's panel from the start panel to the result panel. The result panel's
 * buttons drive the find, the print and the opening of a line; a double click opens the chosen
 * line and closes the dialog. A programmatic show resets the results and focuses the first
 * criterion. Closing by any path clears the results and hides the wait notice.
 */
#include "TrovaEuro_01.h"

#include <cstring>
#include <exception>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Archivio.h"
#include "Art.h"
#include "FixedDialog.h"
#include "Formats.h"
#include "Guard.h"
#include "Platform.h"
#include "RecordEditor.h"
#include "Report.h"
#include "ResultPanel.h"
#include "Riepilogo.h"
#include "RiepilogoReport.h"
#include "ScreenParts.h"
#include "Widgets.h"

namespace {

const QColor kGreyBlue(0xBE, 0xC4, 0xCA);
const QColor kDarkCyan(0x00, 0x8B, 0x8B);

// The criteria in tab order, which is also the Enter order.
struct Criterion {
    // This is the object name of the line edit. Its caption is named "lbl" followed by this name
    // after its first three characters, so "txtNote" gives "lblNote".
    const char* input;
    const char* caption;
    // The catalogue field name, looked up in kFields by fieldIndex.
    const char* field;
    // Indexes into kColumnX, while row indexes into kRowY. For example, txtAnno at column 1, row 1
    // sits at x 488, y 211.
    int column;
    int row;
    // The object name given to the FocusMark drawn around the input.
    const char* frame;
};

constexpr Criterion kCriteriaLayout[TfrmTrovaEuro_01::kCriteria] = {
    {"txtDescrizione", "Descrizione moneta:", "Descrizione", 0, 0, "effCampo01"},
    {"txtCodice", "Codice moneta:", "Codice", 1, 0, "effCampo02"},
    {"txtNazione", "Nazione:", "Nazione", 0, 1, "effCampo09"},
    {"txtAnno", "Anno di conio:", "Anno", 1, 1, "effCampo10"},
    {"txtTipologia", "Tipologia:", "Tipologia", 0, 2, "effCampo05"},
    {"txtMateriale", "Materiale:", "Materiale", 1, 2, "effCampo06"},
    {"txtPossessore", "Possessore:", "Possessore", 0, 3, "effCampo07"},
    {"txtRarita", "Rarità:", "Rarita", 1, 3, "effCampo08"},
    {"txtCatalogo", "Catalogo:", "Catalogo", 0, 4, "effCampo03"},
    {"txtNote", "Note:", "Note", 1, 4, "effCampo04"},
};
constexpr int kColumnX[2] = {144, 488};
constexpr int kRowY[5] = {141, 211, 281, 351, 421};
constexpr int kInputWidth = 320;
constexpr int kInputHeight = 22;
// Captions are 20 high and start 21 above their input, which leaves a 1-pixel gap.
constexpr int kCaptionAbove = 21;

// A linear search by exact name comparison; gives -1 when no entry of kFields has that name.
int fieldIndex(const char* name) {
    for (std::size_t k = 0; k < kFields.size(); ++k) {
        if (std::strcmp(kFields[k].name, name) == 0) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

}  // namespace

// The print template is made once here and reused by every Stampa for the dialog's lifetime.
TfrmTrovaEuro_01::TfrmTrovaEuro_01(Platform& platform, RecordEditor& editor, QWidget* parent)
    : QDialog(parent), platform_(platform), editor_(editor), frxReport_(makeRiepilogoTemplate()) {
    setObjectName(QStringLiteral("frmTrovaEuro_01"));
    leaveByOwnButtonsOnly(this);
    setWindowTitle(QStringLiteral(" Trova monete in catalogo"));
    applyFormatSettings();
    QWidget* panContainer = setUpFixedDialog(this, {862, 560}, {kPanelWidth, kPanelHeight},
                                             Qt::black, Qt::white, platform_.availableSize());

    // The panel's parent only until it has to scroll.
    background_ = static_cast<GradientWindow*>(panContainer->parentWidget());
    // The start panel is parented to the background, not to the container that holds the result
    // panel, so the two panels can be swapped with setPanel.
    panAvvio_ = new QWidget(background_);
    panAvvio_->setObjectName(QStringLiteral("panAvvio"));
    panAvvio_->setFixedSize(kPanelWidth, kPanelHeight);
    buildCriteria(panAvvio_);

    results_ = new ResultPanel(platform_, panContainer, "search_banner");
    // The found-count label takes the same rectangle as lblAttendere, but on the result container.
    lblTrovate_ = addLabel(panContainer, "lblTrovate", QString(), {166, 491, 501, 30},
                           verdana(10, true), kDarkCyan);
    lblTrovate_->setAlignment(Qt::AlignCenter);
    connect(results_->btnTrova(), &QPushButton::clicked, this, &TfrmTrovaEuro_01::btnTrovaClick);
    connect(results_->btnStampa(), &QPushButton::clicked, this, &TfrmTrovaEuro_01::btnStampaClick);
    connect(results_->btnChiudi(), &QPushButton::clicked, this, &TfrmTrovaEuro_01::btnChiudiClick);
    connect(results_, &ResultPanel::doubleClicked, this, &TfrmTrovaEuro_01::lstRecordsDblClick);

    // The dialog opens on the start panel; the result container stays hidden until a search
    // succeeds.
    panContainer->hide();
    background_->setPanel(panAvvio_);
}

TfrmTrovaEuro_01::~TfrmTrovaEuro_01() = default;

void TfrmTrovaEuro_01::buildCriteria(QWidget* panel) {
    auto* shpInfo = addBox(panel, "shpInfo", {8, 8, 817, 76}, Qt::white);
    addPicture(shpInfo, "imgInfo", "info", {14, 23, 30, 30});
    const QString lines[3] = {
        QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti "
                       "nelle schede da trovare e premere il pulsante Cerca."),
        QStringLiteral("Lasciare in bianco tutti gli altri campi."),
        QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi "
                       "contemporaneamente.")};
    const char* const lineNames[3] = {"lblInfo1", "lblInfo2", "lblInfo3"};
    // The three info lines stack 20 apart, at y 8, 28 and 48 inside the box.
    for (int i = 0; i < 3; ++i) {
        addLabel(shpInfo, lineNames[i], lines[i], {56, 8 + 20 * i, 755, 20}, verdana(9), Qt::black);
    }

    auto* shpCriteri = new Box(kGreyBlue, panel);
    shpCriteri->setObjectName(QStringLiteral("shpCriteri"));
    shpCriteri->setGradient(kGreyBlue, Qt::white);
    shpCriteri->setGeometry(8, 92, 817, 368);
    addPicture(shpCriteri, "imgDecoro", "search_decoro", {18, 9, 98, 350});

    const QFont captionFont = verdana(12);
    const QFont inputFont = verdana(12, true);
    for (int i = 0; i < kCriteria; ++i) {
        const Criterion& c = kCriteriaLayout[i];
        const QRect geometry(kColumnX[c.column], kRowY[c.row], kInputWidth, kInputHeight);
        // The pointer arithmetic c.input + 3 skips the "txt" prefix of the input's name.
        addLabel(
            panel, (QByteArray("lbl") + (c.input + 3)).constData(), QString::fromUtf8(c.caption),
            {geometry.x(), geometry.y() - kCaptionAbove, kInputWidth, 20}, captionFont, Qt::black);
        auto* input = new QLineEdit(panel);
        input->setObjectName(QLatin1String(c.input));
        input->setFont(inputFont);
        input->setGeometry(geometry);
        // The filter catches Enter in each criterion; see eventFilter.
        input->installEventFilter(this);
        auto* frame = new FocusMark(input, panel);
        frame->setObjectName(QLatin1String(c.frame));
        criteria_[static_cast<std::size_t>(i)] = input;
        // fields_ stays parallel to criteria_, so btnCercaClick can pair each text with its field
        // by the same index.
        fields_[static_cast<std::size_t>(i)] = fieldIndex(c.field);
        // Each input follows the previous one in the tab chain, giving the kCriteriaLayout order.
        if (i > 0) {
            setTabOrder(criteria_[static_cast<std::size_t>(i - 1)], input);
        }
    }

    auto* btnAnnulla =
        addCaptionButton(panel, "btnAnnulla", QStringLiteral("Chiudi"), "esci", {8, 491, 150, 30});
    btnCerca_ =
        addCaptionButton(panel, "btnCerca", QStringLiteral("Cerca"), "trova", {675, 491, 150, 30});
    // The filter sees the mouse press, which arrives before the click that starts the search.
    btnCerca_->installEventFilter(this);
    // Tab runs from the last criterion to Cerca and then to Chiudi.
    setTabOrder(criteria_.back(), btnCerca_);
    setTabOrder(btnCerca_, btnAnnulla);
    lblAttendere_ =
        addLabel(panel, "lblAttendere", QStringLiteral("Ricerca schede in corso. Attendere..."),
                 {166, 491, 501, 30}, verdana(10, true), kDarkCyan);
    lblAttendere_->setAlignment(Qt::AlignCenter);
    lblAttendere_->hide();
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaEuro_01::btnChiudiClick);
    connect(btnCerca_, &QPushButton::clicked, this, &TfrmTrovaEuro_01::btnCercaClick);
}

const QStringList& TfrmTrovaEuro_01::righe() const {
    return results_->lines();
}

void TfrmTrovaEuro_01::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimising; only a
    // programmatic show resets the results and the focus.
    if (!event->spontaneous()) {
        // Centred on the screen, whoever the owner is.
        centreOnScreen(this, platform_.screenSize());
        results_->reset();
        criteria_.front()->setFocus(Qt::OtherFocusReason);
    }
}

bool TfrmTrovaEuro_01::eventFilter(QObject* watched, QEvent* event) {
    // The press is not consumed: after showing the notice it falls through to
    // QDialog::eventFilter, so the button still gets its click.
    if (watched == btnCerca_ && event->type() == QEvent::MouseButtonPress) {
        btnCercaMouseDown();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in a criterion moves focus to the next one, and the modulo wraps the last (index
        // 9) to the first (index 0). Returning true swallows the key. Enter on any other watched
        // widget passes through.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i < kCriteria; ++i) {
                if (watched == criteria_[static_cast<std::size_t>(i)]) {
                    criteria_[static_cast<std::size_t>((i + 1) % kCriteria)]->setFocus(
                        Qt::TabFocusReason);
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmTrovaEuro_01::btnCercaMouseDown() {
    lblAttendere_->show();
    // The search holds the event loop, so the notice is painted now.
    lblAttendere_->repaint();
}

void TfrmTrovaEuro_01::btnCercaClick() {
    // Every input is passed in, even blank ones; add decides which take part.
    SearchCriteria criteria;
    for (std::size_t i = 0; i < criteria_.size(); ++i) {
        criteria.add(fields_[i], criteria_[i]->text());
    }
    QStringList lines;
    try {
        collectMatches(editor_.catalogue().Percorso, criteria, lines);
    } catch (const std::exception&) {
        platform_.notice(this, NoticeKind::Plain, kAccessMessage);
        return;
    }
    results_->setLines(std::move(lines));
    lblTrovate_->setText(
        QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(results_->lines().size()));
    panAvvio_->hide();
    results_->panel()->show();
    background_->setPanel(results_->panel());
    // The find key box starts empty and takes the focus, ready for a find.
    results_->txtTrova()->clear();
    results_->txtTrova()->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaEuro_01::btnTrovaClick() {
    results_->trova();
}

void TfrmTrovaEuro_01::lstRecordsDblClick() {
    // The second argument is true only when the opener set the mode "euro_01". The dialog then
    // closes as accepted whatever the opening did.
    results_->apriSelezionata(editor_, modalita_ == QStringLiteral("euro_01"));
    accept();
}

void TfrmTrovaEuro_01::btnStampaClick() {
    // guarded runs the print. stampaRiepilogo's true or false result is not used here.
    guarded(platform_, this, [this] {
        stampaRiepilogo(platform_, this, *frxReport_, QStringLiteral("Catalogo monete"), righe());
    });
}

void TfrmTrovaEuro_01::btnChiudiClick() {
    reject();
}

// Both accept and reject end here, so the results and the wait notice are cleared on every close.
void TfrmTrovaEuro_01::done(int result) {
    results_->clear();
    lblAttendere_->hide();
    QDialog::done(result);
}
