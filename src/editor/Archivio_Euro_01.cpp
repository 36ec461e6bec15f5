/*
 * The main editor for a record of a coin catalogue: 25 text inputs, a want-list check box, a photo
 * area, hidden labels holding the attachments, and a toolbar with matching keys. current_ holds
 * the catalogue path, the catalogue name and the record position, where an empty position means a
 * record not yet in the file. MostraScheda and recordFromScreen move a TSchedaMoneta between the
 * record and the screen. Navigation and saving each open a TArchivio, work on it and close it, and
 * an AccessError ends the command with a notice. modified_ follows the person's edits and marks
 * the Salva button; texts set by the program do not count. Other screens are modal dialogs given
 * *this, and some of them are also given the mode word.
 */
#include "Archivio_Euro_01.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>

#include "AllegaCartella.h"
#include "AnteprimaEuro_01.h"
#include "Archivio.h"
#include "Art.h"
#include "ExpEuro_01.h"
#include "Formats.h"
#include "Foto.h"
#include "Guard.h"
#include "Guida.h"
#include "HelpTopics.h"
#include "Mancolista_Euro_01.h"
#include "PhotoDialog.h"
#include "Platform.h"
#include "ScreenParts.h"
#include "Slideshow_Euro_01.h"
#include "StampaEuro_01.h"
#include "TrovaEuro_01.h"
#include "Vocabulary.h"
#include "WebCam.h"
#include "Zoom.h"

namespace {

// The editor's keys; each clicks the toolbar button named beside it.
const struct EditorKey {
    // The object name of the toolbar button; buildShortcuts looks the button up by this name.
    const char* button;
    QKeyCombination key;
} kEditorKeys[] = {
    {"cmdNuovo", Qt::CTRL | Qt::Key_N},      {"cmdDuplica", Qt::CTRL | Qt::Key_D},
    {"cmdSalva", Qt::CTRL | Qt::Key_S},      {"cmdTrova", Qt::CTRL | Qt::Key_F},
    {"cmdStampa", Qt::CTRL | Qt::Key_P},     {"cmdEsporta", Qt::CTRL | Qt::Key_E},
    {"cmdIndietro", QKeyCombination(Qt::Key_PageUp)},
    {"cmdAvanti", QKeyCombination(Qt::Key_PageDown)},
    {"cmdPrimo", Qt::CTRL | Qt::Key_Home},   {"cmdUltimo", Qt::CTRL | Qt::Key_End},
    {"cmdGuida", QKeyCombination(Qt::Key_F1)},
};

// An exact match of key and modifiers: Ctrl+N is an editor key, but Ctrl+Shift+N is not.
bool isEditorKey(const QKeyEvent& key) {
    for (const EditorKey& k : kEditorKeys) {
        if (key.keyCombination() == k.key) {
            return true;
        }
    }
    return false;
}


// Given to the screens that write back into this editor; AllegaCartella compares against the same
// word before it applies.
const QString kModeWord = QStringLiteral("euro_01");

const QColor kFieldAreaBorder(0xC8, 0xD6, 0xE3);
const QColor kFieldAreaFill(0xF1, 0xF6, 0xFA);
const QColor kPhotoFrame(0xE0, 0xE9, 0xF1);
const QColor kWantListBox(0xA0, 0xCE, 0xF4);

// Shown by navigate whenever the rule reports an empty catalogue.
const QString kEmptyNotice = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kInsertedNotice = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdatedNotice =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// Shown only when btnSalvaFotoClick cannot write the chosen file.
const QString kPhotoFileNotWritten =
    QStringLiteral("Attenzione: non è stato possibile salvare la foto nel file indicato.");
// Shown when Duplica is pressed on a record that has no position yet.
const QString kDuplicateRefused = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata "
    "inserita in archivio.");
const QString kDuplicateReady = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");

// The four required fields in the order they are checked, with their warnings.
struct Required {
    // An index into inputs_: fields 0 to 3 are the description, code, nation and year inputs.
    int field;
    const char* warning;
};
// Checked in this order; the first empty field stops the save and takes the focus.
constexpr Required kRequired[] = {
    {0, "Attenzione: per salvare la scheda è necessario indicare la descrizione della moneta."},
    {1, "Attenzione: per salvare la scheda è necessario indicare il codice della moneta."},
    {2, "Attenzione: per salvare la scheda è necessario indicare la nazione della moneta."},
    {3, "Attenzione: per salvare la scheda è necessario indicare l'anno di conio della moneta."},
};

// Layout of the 25 inputs: record field order, label, position of the label in the panel's field
// area and input width. Inputs sit 16 units below their label.
struct InputLayout {
    const char* control;
    const char* label;
    int x;
    int y;
    int width;
    // Null for a plain QLineEdit; otherwise the fixed list that a ListField offers.
    const QStringList* list;
};

constexpr int kLeft = 22;    // left column, under the photo
constexpr int kRight = 360;  // right column, beside the photo
constexpr int kRowTop = 48;  // first row of the right column
constexpr int kRowPitch = 48;
constexpr int kLowTop = 404;  // the three rows under the photo
constexpr int kLowPitch = 54;
constexpr int kLabelHeight = 16;
constexpr int kInputHeight = 26;

// Rows 1 to 7 lie in the right column, 48 apart from 48, so row(2) is 96. Rows 8 onward lie under
// the photo, 54 apart from 404, so row(9) is 458 and row(10) is 512.
constexpr int row(int r) {
    return r <= 7 ? kRowTop + (r - 1) * kRowPitch : kLowTop + (r - 8) * kLowPitch;
}

// Entry k must sit at record field k, because the same index reaches kFields, fieldText and
// setFieldText.
const InputLayout kInputs[kFreeTextFields] = {
    {"txtDescrizione", "Descrizione moneta:", kRight, row(1), 600, nullptr},
    {"txtCodice", "Codice moneta:", kRight, row(2), 250, nullptr},
    {"txtNazione", "Nazione:", kRight + 260, row(2), 190, nullptr},
    {"txtAnno", "Anno di conio:", kRight + 460, row(2), 140, nullptr},
    {"txtZecca", "Zecca:", kRight, row(3), 250, nullptr},
    {"txtPeriodo", "Periodo di circolazione:", kRight + 260, row(3), 190, nullptr},
    {"txtTiratura", "Tiratura:", kRight + 460, row(3), 140, nullptr},
    {"txtTipologia", "Tipologia:", kRight, row(4), 250, &Vocabulary::Tipologia},
    {"txtMateriale", "Materiale:", kRight + 260, row(4), 190, &Vocabulary::Materiale},
    {"txtQuotazione", "Quotazione:", kRight + 460, row(4), 140, nullptr},
    {"txtRaffigurazione", "Raffigurazione:", kRight, row(5), 340, nullptr},
    {"txtDisegnatore", "Disegnatore:", kRight + 350, row(5), 250, nullptr},
    {"txtCatalogo", "Catalogo:", kRight, row(6), 340, nullptr},
    {"txtLuogo", "Luogo di conservazione:", kRight + 350, row(6), 250, nullptr},
    {"txtColori", "Colori:", kRight, row(7), 340, nullptr},
    {"txtContorno", "Contorno:", kRight + 350, row(7), 250, &Vocabulary::Contorno},
    {"txtPossessore", "Possessore:", kLeft, row(8), 324, nullptr},
    {"txtDritto", "Dritto:", kRight, row(8), 340, nullptr},
    {"txtVerso", "Rovescio:", kRight + 350, row(8), 250, nullptr},
    {"txtRarita", "Rarità:", kLeft, row(9), 324, &Vocabulary::Rarita},
    {"txtCondizioni", "Stato di conservazione:", kRight, row(9), 210, &Vocabulary::Condizioni},
    {"txtPeso", "Peso:", kRight + 220, row(9), 120, nullptr},
    {"txtDiametro", "Diametro:", kRight + 350, row(9), 120, nullptr},
    {"txtSpessore", "Spessore:", kRight + 480, row(9), 120, nullptr},
    {"txtNote", "Note:", kLeft, row(10), 694, nullptr},
};

// Object names of the six hidden labels: names first, then descriptions, in the same order as
// Allegati.
const char* const kAttachmentNames[6] = {"lblFile01", "lblFile02", "lblFile03",
                                         "lblDesc01", "lblDesc02", "lblDesc03"};
// The six attachment fields follow the want-list flag in the record, starting right after it.
constexpr int kFirstAttachmentField = kWantListField + 1;

// A drop-down field that offers its fixed list and accepts any text. Whenever it takes the focus
// no list item is highlighted, and its text stays as it was.
class ListField final : public QComboBox {
public:
    ListField(const QStringList& items, QWidget* parent) : QComboBox(parent) {
        setEditable(true);
        // Typed text is never added to the list.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);  // text stays exactly as typed
        addItems(items);
        // Starts with no item selected and an empty text.
        setCurrentIndex(-1);
        // Makes the whole list visible without scrolling.
        setMaxVisibleItems(items.size());
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        // Clearing the current index also clears the text of an editable combo, so the text is
        // saved first and put back afterwards.
        const QString text = lineEdit()->text();
        setCurrentIndex(-1);
        lineEdit()->setText(text);
        QComboBox::focusInEvent(event);
    }
};

}  // namespace

// The inputs outlive this class's part of the object while the window is torn down, and a drop-
// down list closing then still reports a choice: nothing of theirs may reach the editor any more.
TfrmArchivio_Euro_01::~TfrmArchivio_Euro_01() {
    // Disconnects both the combo and its line edit, since each was connected and filtered
    // separately.
    for (const Input& input : inputs_) {
        if (input.widget) {
            input.widget->disconnect(this);
            input.widget->removeEventFilter(this);
        }
        if (input.edit) {
            input.edit->disconnect(this);
            input.edit->removeEventFilter(this);
        }
    }
}

// The order of the build steps matters. The toolbar must exist before cmdSalva_ and the shortcuts
// are looked up by name, and imgFoto_ and imgBianco_ must exist before placeholder() is used.
TfrmArchivio_Euro_01::TfrmArchivio_Euro_01(Platform& platform, QWidget* parent)
    : GradientWindow(kScreenTop, Qt::white, parent), platform_(platform) {
    setObjectName(QStringLiteral("frmArchivio_Euro_01"));
    setWindowTitle(QStringLiteral(" Vantorio - Catalogo numismatico"));
    setWindowIcon(QIcon(art("vantorio")));
    applyFormatSettings();
    setMouseTracking(true);
    status_ = new StatusHints(this);
    status_->addBlanker(this);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setFixedSize(kPanelWidth, kPanelHeight);
    panel->setMouseTracking(true);
    status_->addBlanker(panel);

    buildToolbar(panel);
    // setModified relies on this pointer to mark the button.
    cmdSalva_ = findChild<PictureButton*>(QStringLiteral("cmdSalva"));

    auto* area = new Box(kFieldAreaFill, panel);
    area->setObjectName(QStringLiteral("shpCampi"));
    area->setBorder(kFieldAreaBorder);
    area->setGeometry(8, 66, 980, 580);
    status_->addBlanker(area);
    buildPhotoArea(area);
    buildFields(area);

    auto* strip = addBox(panel, "shpInfo", {8, 654, 980, 30}, Qt::black);
    status_->addBlanker(strip);
    panInfo_ = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), strip);
    status_->setLine(panInfo_);
    panInfo_->setObjectName(QStringLiteral("panInfo"));
    panInfo_->setGeometry(10, 0, 960, 30);
    QFont tahoma(QStringLiteral("Tahoma"), 12);
    tahoma.setStyleHint(QFont::SansSerif);
    panInfo_->setFont(tahoma);
    panInfo_->setStyleSheet(QStringLiteral("color: white;"));
    panInfo_->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Hidden: setCatalogue stores the catalogue path here for display-free use.
    lblFile_ = new QLabel(this);
    lblFile_->setObjectName(QStringLiteral("lblFile"));
    lblFile_->hide();
    // The six hidden attachment labels hold the record's attachment values between MostraScheda,
    // recordFromScreen and the attachments screen.
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        attachments_[i] = new QLabel(this);
        attachments_[i]->setObjectName(QLatin1String(kAttachmentNames[i]));
        attachments_[i]->hide();
    }
    // Hidden holder of the placeholder picture, rendered once at kPlaceholderSide pixels square;
    // placeholder() hands out copies of it.
    imgBianco_ = new PictureView(this);
    imgBianco_->setObjectName(QStringLiteral("imgBianco"));
    imgBianco_->setImage(renderSvg(art("segnaposto"), QSize(kPlaceholderSide, kPlaceholderSide)));
    imgBianco_->hide();
    // The photo area starts on the placeholder, as an empty record does.
    imgFoto_->setImage(placeholder());
    buildShortcuts();

    setPanel(panel);
    setMinimumSize(640, 480);
}

// The hint serves both as the accessible name and as the status line text shown for the button.
PictureButton* TfrmArchivio_Euro_01::makeButton(QWidget* parent, const char* name,
                                                const char* picture, QRect geometry,
                                                const QString& hint) {
    auto* button = new PictureButton(art(picture), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setAccessibleName(hint);
    status_->addHint(button, hint);
    return button;
}

void TfrmArchivio_Euro_01::buildToolbar(QWidget* panel) {
    struct Item {
        const char* name;  // control; empty for the position display
        const char* picture;
        int width;
        int height;
        const char* hint;
        void (TfrmArchivio_Euro_01::*handler)();
    };
    using Group = std::vector<Item>;
    // The groups in left-to-right order, each drawn as its own white box. The one nameless item,
    // in shpRecord, becomes the position label rather than a button.
    const std::vector<std::pair<const char*, Group>> groups = {
        {"shpGruppo1",
         {{"cmdNuovo", "nuovo", 37, 39,
           "Prepara la schermata per l'inserimento di una nuova scheda.",
           &TfrmArchivio_Euro_01::cmdNuovoClick},
          {"cmdDuplica", "duplica", 37, 39,
           "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati "
           "correnti.",
           &TfrmArchivio_Euro_01::cmdDuplicaClick},
          {"cmdSalva", "salva", 37, 39, "Salva la scheda in archivio.",
           &TfrmArchivio_Euro_01::cmdSalvaClick},
          {"cmdTrova", "trova", 37, 39, "Trova una scheda in archivio.",
           &TfrmArchivio_Euro_01::cmdTrovaClick},
          {"cmdFile", "allega", 37, 39, "Allega file alla scheda.",
           &TfrmArchivio_Euro_01::cmdFileClick}}},
        {"shpGruppo2",
         {{"cmdAnteprima", "anteprima", 37, 39, "Visualizza l'anteprima di stampa della scheda.",
           &TfrmArchivio_Euro_01::cmdAnteprimaClick}}},
        {"shpGruppo3",
         {{"cmdStampa", "stampa", 148, 32, "Stampa la scheda.",
           &TfrmArchivio_Euro_01::cmdStampaClick}}},
        {"shpRecord",
         {{"cmdPrimo", "primo", 37, 39, "Visualizza la prima scheda in archivio.",
           &TfrmArchivio_Euro_01::cmdPrimoClick},
          {"cmdIndietro", "indietro", 37, 39, "Visualizza la scheda precedente in archivio.",
           &TfrmArchivio_Euro_01::cmdIndietroClick},
          {"", "", 60, 39, "", nullptr},
          {"cmdAvanti", "avanti", 37, 39, "Visualizza la scheda successiva in archivio.",
           &TfrmArchivio_Euro_01::cmdAvantiClick},
          {"cmdUltimo", "ultimo", 37, 39, "Visualizza l'ultima scheda in archivio.",
           &TfrmArchivio_Euro_01::cmdUltimoClick}}},
        {"shpGruppo4",
         {{"cmdEsporta", "esporta", 37, 39, "Esporta l'archivio in un file di Microsoft Excel.",
           &TfrmArchivio_Euro_01::cmdEsportaClick}}},
        {"shpGruppo5",
         {{"cmdMancolista", "mancolista", 37, 39, "Visualizza la mancolista delle monete.",
           &TfrmArchivio_Euro_01::cmdMancolistaClick}}},
        {"shpGruppo6",
         {{"cmdSlideshow", "slideshow", 37, 39, "Esegui lo slide show delle monete in archivio.",
           &TfrmArchivio_Euro_01::cmdSlideshowClick}}},
        {"shpGruppo7",
         {{"cmdGuida", "guida", 37, 39, "Visualizza la pagina della guida sensibile al contesto.",
           &TfrmArchivio_Euro_01::cmdGuidaClick},
          {"cmdEsci", "esci", 37, 39, "Esci da questa schermata di lavoro.",
           &TfrmArchivio_Euro_01::cmdEsciClick}}},
    };

    constexpr int kPad = 5;
    constexpr int kSpacing = 4;
    constexpr int kBoxTop = 8;
    constexpr int kBoxHeight = 50;
    constexpr int kLeftEdge = 8;
    constexpr int kRightEdge = 988;
    // A group's width is its padding on both sides, the spacing between its items, and the items
    // themselves. A single 37-wide button gives 10 + 0 + 37 = 47, and shpGruppo1 gives 10 + 16 +
    // 185 = 211.
    auto groupWidth = [](const Group& group) {
        int width = 2 * kPad + kSpacing * (static_cast<int>(group.size()) - 1);
        for (const Item& item : group) {
            width += item.width;
        }
        return width;
    };
    int total = 0;
    for (const auto& entry : groups) {
        total += groupWidth(entry.second);
    }
    // The width left over is shared equally between the seven gaps of the eight groups. The total
    // is 879, and (980 − 879) / 7 = 14 by integer division. The last box therefore ends at 985,
    // leaving 3 units unused before 988.
    const int gap = (kRightEdge - kLeftEdge - total) / static_cast<int>(groups.size() - 1);

    int x = kLeftEdge;
    for (const auto& [boxName, group] : groups) {
        auto* box = new Box(Qt::white, panel);
        box->setObjectName(QLatin1String(boxName));
        const int width = groupWidth(group);
        box->setGeometry(x, kBoxTop, width, kBoxHeight);
        status_->addBlanker(box);
        int itemX = kPad;
        for (const Item& item : group) {
            // Items are centred vertically in the 50-high box: (50 − 39) / 2 = 5 for most of them,
            // and (50 − 32) / 2 = 9 for Stampa.
            const QRect geometry(itemX, (kBoxHeight - item.height) / 2, item.width, item.height);
            if (*item.name == '\0') {
                lblPosizione_ = new QLabel(box);
                lblPosizione_->setObjectName(QStringLiteral("lblPosizione"));
                lblPosizione_->setGeometry(geometry);
                lblPosizione_->setAlignment(Qt::AlignCenter);
                lblPosizione_->setFont(verdana(12, true));
            } else {
                PictureButton* button = makeButton(box, item.name, item.picture, geometry,
                                                   QString::fromUtf8(item.hint));
                if (item.handler) {
                    connect(button, &QAbstractButton::clicked, this,
                            guardedSlot(platform_, this, item.handler));
                }
            }
            itemX += item.width + kSpacing;
        }
        x += width + gap;
    }
}

void TfrmArchivio_Euro_01::buildShortcuts() {
    // Each key clicks its toolbar button, so it does exactly what the button does. Keys that a
    // focused control uses (an open list's Page Up and Page Down, Enter) stay with the control:
    // an open list is a window of its own, where these keys do not reach.
    for (const auto& k : kEditorKeys) {
        // Works only while the names in kEditorKeys match the toolbar's object names.
        auto* button = findChild<PictureButton*>(QLatin1String(k.button));
        auto* shortcut = new QShortcut(k.key, this);
        // The shortcut clicks the button, so it runs the same guarded handler and emits the same
        // clicked signal.
        connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    }
}

void TfrmArchivio_Euro_01::setModified(bool modified) {
    modified_ = modified;
    // Salva carries a mark while the screen holds changes that are not yet saved.
    cmdSalva_->setMarked(modified);
}

void TfrmArchivio_Euro_01::buildPhotoArea(QWidget* area) {
    // A 324-unit square frame; the photo sits 8 units inside it, at 308 by 308.
    auto* frame = addBox(area, "shpFoto", {kLeft, 14, 324, 324}, kPhotoFrame);
    status_->addBlanker(frame);
    imgFoto_ = new PictureView(frame);
    imgFoto_->setObjectName(QStringLiteral("imgFoto"));
    imgFoto_->setGeometry(8, 8, 308, 308);
    status_->addBlanker(imgFoto_);
    // A picture file can be dropped on the photo, or a picture pasted into it once clicked.
    // Click focus only: the Tab order and the Enter ring stay the inputs'.
    imgFoto_->setAcceptDrops(true);
    imgFoto_->setFocusPolicy(Qt::ClickFocus);
    // The filter handles drops onto the photo and Paste while the photo has the focus.
    imgFoto_->installEventFilter(this);

    auto* strip = addBox(area, "shpPulsantiFoto", {kLeft, 344, 324, 48}, kPhotoFrame);
    status_->addBlanker(strip);
    struct PhotoButton {
        const char* name;
        const char* picture;
        int width;
        const char* hint;
        void (TfrmArchivio_Euro_01::*handler)();
    };
    const PhotoButton buttons[] = {
        {"btnCaricaFoto", "sfoglia", 108, "Carica una foto.",
         &TfrmArchivio_Euro_01::btnCaricaFotoClick},
        {"btnWebcam", "webcam", 42, "Scatta la foto con la tua WebCam.",
         &TfrmArchivio_Euro_01::btnWebcamClick},
        {"btnSalvaFoto", "salvafoto", 42, "Salva la foto su disco.",
         &TfrmArchivio_Euro_01::btnSalvaFotoClick},
        {"btnCancFoto", "cancfoto", 42, "Cancella la foto.",
         &TfrmArchivio_Euro_01::btnCancFotoClick},
        {"btnZoomFoto", "zoomfoto", 42, "Visualizza la foto nelle sue dimensioni reali.",
         &TfrmArchivio_Euro_01::btnZoomFotoClick},
    };
    // Buttons are 8 apart from x = 8, at 8, 124, 174, 224 and 274. The last one ends at 316,
    // inside the 324-wide strip.
    int x = 8;
    for (const PhotoButton& b : buttons) {
        PictureButton* button = makeButton(strip, b.name, b.picture, QRect(x, 4, b.width, 40),
                                           QString::fromUtf8(b.hint));
        if (b.handler) {
            connect(button, &QAbstractButton::clicked, this, guardedSlot(platform_, this, b.handler));
        }
        x += b.width + 8;
    }
}

void TfrmArchivio_Euro_01::buildFields(QWidget* area) {
    auto* band = new Box(kSteelBlue, area);
    band->setObjectName(QStringLiteral("imgTitolo"));
    band->setGradient(kSteelBlue, Qt::white);
    band->setGeometry(kRight, 14, 600, 28);
    status_->addBlanker(band);
    lblNome_ = new QLabel(band);
    lblNome_->setObjectName(QStringLiteral("lblNome"));
    lblNome_->setAlignment(Qt::AlignCenter);
    lblNome_->setFont(verdana(13, true));
    lblNome_->setStyleSheet(QStringLiteral("color: white;"));

    const QFont labelFont = verdana(9);
    const QFont inputFont = verdana(12, true);
    for (int k = 0; k < kFreeTextFields; ++k) {
        const InputLayout& layout = kInputs[k];
        auto* label = new QLabel(QString::fromUtf8(layout.label), area);
        // The label takes the control name minus its first three characters: "txtCodice" gives
        // "lblCodice".
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(layout.control + 3));
        label->setFont(labelFont);
        label->setGeometry(layout.x, layout.y, layout.width, kLabelHeight);

        Input& input = inputs_[static_cast<std::size_t>(k)];
        if (layout.list) {
            auto* combo = new ListField(*layout.list, area);
            input.widget = combo;
            // For a combo, edit is the combo's own line edit. Keys typed into the combo reach that
            // inner edit, so both objects get the event filter below.
            input.edit = combo->lineEdit();
        } else {
            input.edit = new QLineEdit(area);
            input.widget = input.edit;
        }
        input.widget->setObjectName(QLatin1String(layout.control));
        input.widget->setFont(inputFont);
        input.widget->setGeometry(layout.x, layout.y + kLabelHeight, layout.width, kInputHeight);
        // The length limit comes from the record field at the same index, so the screen never
        // holds more text than the field can store.
        input.edit->setMaxLength(kFields[static_cast<std::size_t>(k)].capacity);
        input.widget->installEventFilter(this);
        if (input.edit != input.widget) {
            input.edit->installEventFilter(this);
            // activated means the person picked from the list, which counts as an edit just as
            // typing does.
            connect(static_cast<QComboBox*>(input.widget), &QComboBox::activated, this,
                    [this] { setModified(true); });
        }
        // Typed, pasted or cut by the person; texts put there by the program do not count.
        connect(input.edit, &QLineEdit::textEdited, this, [this] { setModified(true); });
        if (k > 0) {
            // Tab follows record order, the same order that Enter walks.
            setTabOrder(inputs_[static_cast<std::size_t>(k - 1)].widget, input.widget);
        }
    }

    auto* box = new Box(kWantListBox, area);
    box->setObjectName(QStringLiteral("shpMancolista"));
    const int noteRight = kLeft + 694;
    // The box fills the space from the right of Note to the right edge of the fields: x = 728,
    // width = 960 − 716 − 12 = 232, y = 514.
    box->setGeometry(noteRight + 12, row(10) + 2, kRight + 600 - noteRight - 12, 38);
    status_->addBlanker(box);
    auto* icon = addPicture(box, "imgMancolista", "avviso", {10, 10, 20, 18});
    status_->addBlanker(icon);
    chkMancolista_ = new QCheckBox(QStringLiteral("Includi in Mancolista"), box);
    chkMancolista_->setObjectName(QStringLiteral("chkMancolista"));
    chkMancolista_->setFont(verdana(9, true));
    chkMancolista_->setGeometry(38, 6, box->width() - 44, 26);
    chkMancolista_->setCursor(Qt::PointingHandCursor);
    connect(chkMancolista_, &QCheckBox::clicked, this, [this] { setModified(true); });
    status_->addHint(
        chkMancolista_,
        QStringLiteral("Spunta questa casella per includere la moneta corrente nella mancolista."));
    // The check box comes last in the Tab chain, right after Note.
    setTabOrder(inputs_.back().widget, chkMancolista_);
}

bool TfrmArchivio_Euro_01::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgFoto_) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDropEvent*>(event);
                const QMimeData* data = drag->mimeData();
                // Only the first URL is considered, and it must be a local file; image data in the
                // drag is accepted as well.
                const bool file = data->hasUrls() && data->urls().constFirst().isLocalFile();
                if (file || data->hasImage()) {
                    drag->acceptProposedAction();
                    return true;
                }
                break;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                // When takePicture refuses the data, the drop goes on to the base filter.
                if (takePicture(drop->mimeData())) {
                    drop->acceptProposedAction();
                    return true;
                }
                break;
            }
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                    // The key is consumed even when the clipboard holds nothing usable.
                    takePicture(QGuiApplication::clipboard()->mimeData());
                    return true;
                }
                break;
            default:
                break;
        }
        return GradientWindow::eventFilter(watched, event);
    }
    // The inputs would take some of the editor's keys for themselves (Ctrl+Home and Ctrl+End,
    // and on X11 Ctrl+E and Ctrl+D as line-editing keys); here they are the toolbar's, as
    // everywhere on this screen.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEditorKey(*key)) {
            // Ignoring the override lets the window's QShortcut fire instead of the input using
            // the key itself.
            event->ignore();
            return true;
        }
    }
    // Enter walks the inputs in record order, round to the first.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Moves to the next input by index, wrapping with (k + 1) % 25: Enter in Note, index
            // 24, goes back to Descrizione, index 0.
            for (int k = 0; k < kFreeTextFields; ++k) {
                const Input& input = inputs_[static_cast<std::size_t>(k)];
                if (watched == input.widget || watched == input.edit) {
                    inputs_[static_cast<std::size_t>((k + 1) % kFreeTextFields)].widget->setFocus(
                        Qt::TabFocusReason);
                    return true;
                }
            }
        }
    }
    return GradientWindow::eventFilter(watched, event);
}

void TfrmArchivio_Euro_01::showEvent(QShowEvent* event) {
    GradientWindow::showEvent(event);
    if (!event->spontaneous()) {
        // Each show requested by the program starts on a blank new record.
        SvuotaScheda();
    }
}

void TfrmArchivio_Euro_01::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

void TfrmArchivio_Euro_01::setCatalogue(const QString& path, const QString& name) {
    current_.Percorso = path;
    current_.Nome = name;
    lblFile_->setText(path);
    // The label is only as wide as the name, so the band around it still blanks the hint.
    lblNome_->setText(name);
    lblNome_->adjustSize();
    const QWidget* band = lblNome_->parentWidget();
    // The label is capped at the band's width of 600 and then centred in the band.
    lblNome_->resize(qMin(lblNome_->width(), band->width()), lblNome_->height());
    lblNome_->move((band->width() - lblNome_->width()) / 2,
                   (band->height() - lblNome_->height()) / 2);
}

QImage TfrmArchivio_Euro_01::photo() const {
    return imgFoto_->image();
}

void TfrmArchivio_Euro_01::setPhoto(const QImage& photo) {
    // A deep copy, so later changes to the caller's image never reach the photo area.
    imgFoto_->setImage(photo.copy());
    setModified(true);
}

QImage TfrmArchivio_Euro_01::placeholder() const {
    return imgBianco_->image().copy();
}

void TfrmArchivio_Euro_01::setPosition(std::optional<qint64> position) {
    current_.Posizione = position;
    // An empty position leaves the label blank, which marks a record not yet in the file.
    lblPosizione_->setText(position ? QString::number(*position) : QString());
}

void TfrmArchivio_Euro_01::MostraScheda(qint64 posizione, const TSchedaMoneta& scheda) {
    for (int k = 0; k < kFreeTextFields; ++k) {
        input(k)->setText(fieldText(scheda, k));
        // A long text shows its beginning, not its end.
        input(k)->setCursorPosition(0);
    }
    const QString flag = fieldText(scheda, kWantListField);
    // A flag that is neither the yes value nor the no value leaves the check box as it was.
    if (flag == kFlagYes) {
        chkMancolista_->setChecked(true);
    } else if (flag == kFlagNo) {
        chkMancolista_->setChecked(false);
    }
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        attachments_[i]->setText(fieldText(scheda, kFirstAttachmentField + static_cast<int>(i)));
    }
    setPosition(posizione);
    // Decoded at the area's size; in full only when zoom, save, export or the card need it.
    const FotoPerArea photo =
        LeggiFotoPerArea(platform_.programFolder(), current_.Nome, posizione,
                         imgFoto_->size() * imgFoto_->devicePixelRatioF(), imgBianco_->image());
    imgFoto_->setImage(photo.size, photo.shown, photo.whole);
    // Texts set by the program leave the record unmodified.
    setModified(false);
}

void TfrmArchivio_Euro_01::SvuotaScheda() {
    for (int k = 0; k < kFreeTextFields; ++k) {
        input(k)->clear();
    }
    chkMancolista_->setChecked(false);
    // Clears the attachments, the photo and the position, and gives the focus to the first input.
    startNewRecord();
    setModified(false);
}

void TfrmArchivio_Euro_01::startNewRecord() {
    for (QLabel* value : attachments_) {
        value->clear();
    }
    imgFoto_->setImage(placeholder());
    setPosition(std::nullopt);
    inputWidget(0)->setFocus(Qt::OtherFocusReason);
}

QString TfrmArchivio_Euro_01::inputText(int field) const {
    return input(field)->text();
}

// Texts go into the record untrimmed; only the required-field check in cmdSalvaClick trims.
TSchedaMoneta TfrmArchivio_Euro_01::recordFromScreen() const {
    TSchedaMoneta scheda;
    for (int k = 0; k < kFreeTextFields; ++k) {
        setFieldText(scheda, k, input(k)->text());
    }
    setFieldText(scheda, kWantListField, chkMancolista_->isChecked() ? kFlagYes : kFlagNo);
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        setFieldText(scheda, kFirstAttachmentField + static_cast<int>(i), attachments_[i]->text());
    }
    return scheda;
}

void TfrmArchivio_Euro_01::showAccessError() {
    platform_.notice(this, NoticeKind::Error, kAccessMessage);
}

void TfrmArchivio_Euro_01::navigate(NavigationStep (*rule)(qint64, Position)) {
    using Kind = NavigationStep::Kind;
    NavigationStep step;
    try {
        TArchivio catalogue;
        catalogue.Apri(current_.Percorso);
        // The rule works out the next step from the record count and the current position, which
        // may be empty.
        step = rule(catalogue.NumeroSchede(), current_.Posizione);
        if (step.kind == Kind::Show) {
            MostraScheda(step.position, catalogue.LeggiScheda(step.position));
        }
        catalogue.Chiudi();
    } catch (const AccessError&) {
        showAccessError();
        return;
    }
    // EmptyClearPosition forgets the current position, while Empty keeps it; both kinds show the
    // notice.
    if (step.kind == Kind::EmptyClearPosition) {
        setPosition(std::nullopt);
    }
    if (step.kind == Kind::Empty || step.kind == Kind::EmptyClearPosition) {
        platform_.notice(this, NoticeKind::Information, kEmptyNotice);
    }
}

void TfrmArchivio_Euro_01::cmdPrimoClick() {
    navigate(&firstStep);
}

void TfrmArchivio_Euro_01::cmdIndietroClick() {
    // On record 1 Previous does nothing at all, whatever the file: it need not be opened.
    if (current_.Posizione == 1) {
        return;
    }
    navigate(&previousStep);
}

void TfrmArchivio_Euro_01::cmdAvantiClick() {
    navigate(&nextStep);
}

void TfrmArchivio_Euro_01::cmdUltimoClick() {
    navigate(&lastStep);
}

void TfrmArchivio_Euro_01::cmdNuovoClick() {
    SvuotaScheda();
}

void TfrmArchivio_Euro_01::cmdSalvaClick() {
    for (const Required& required : kRequired) {
        if (trimControl(input(required.field)->text()).isEmpty()) {
            platform_.notice(this, NoticeKind::Warning, QString::fromUtf8(required.warning));
            inputWidget(required.field)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // A record without a position is appended; one with a position is rewritten in place.
    const bool isNew = !current_.Posizione.has_value();
    qint64 position = 0;
    try {
        TArchivio catalogue;
        catalogue.Apri(current_.Percorso);
        const TSchedaMoneta scheda = recordFromScreen();
        if (isNew) {
            // AccodaScheda returns the position the new record took.
            position = catalogue.AccodaScheda(scheda);
        } else {
            position = *current_.Posizione;
            catalogue.ScriviScheda(position, scheda);
        }
        // Syncs before the notice below; a failure takes the record back.
        catalogue.Chiudi();
    } catch (const AccessError&) {
        showAccessError();
        return;
    }
    // Shown only once the record is on disk: a failed close leaves no new position behind.
    setPosition(position);
    // A photo that cannot be stored does not undo the record and is not reported: the area
    // shows the placeholder, as when the record has no photo.
    if (!ScriviFoto(platform_.programFolder(), current_.Nome, position, imgFoto_->image())) {
        imgFoto_->setImage(placeholder());
    }
    setModified(false);
    platform_.notice(this, NoticeKind::Information, isNew ? kInsertedNotice : kUpdatedNotice);
}

void TfrmArchivio_Euro_01::cmdDuplicaClick() {
    if (!current_.Posizione) {
        platform_.notice(this, NoticeKind::Warning, kDuplicateRefused);
        return;
    }
    // Keeps the texts and the check box, and clears the attachments, the photo and the position.
    startNewRecord();
    // A new record holding the copied texts, not in the file yet.
    setModified(true);
    platform_.notice(this, NoticeKind::Information, kDuplicateReady);
}

Allegati TfrmArchivio_Euro_01::attachments() const {
    Allegati values;
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        values[i] = attachments_[i]->text();
    }
    return values;
}

void TfrmArchivio_Euro_01::setAttachments(const Allegati& values) {
    // Equal values change nothing, not even the modified mark.
    if (values == attachments()) {
        return;
    }
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        attachments_[i]->setText(values[i]);
    }
    setModified(true);
}

// The screens below are fresh for every opening and gone when they close; the mode word tells
// those that write back that they were opened from this editor.
void TfrmArchivio_Euro_01::cmdTrovaClick() {
    // Each screen lives on the stack and exec blocks until it closes.
    TfrmTrovaEuro_01 screen(platform_, *this, this);
    screen.setModalita(kModeWord);
    screen.exec();
}

void TfrmArchivio_Euro_01::cmdFileClick() {
    TfrmAllegaCartella screen(platform_, *this, this);
    screen.setModalita(kModeWord);
    screen.exec();
}

void TfrmArchivio_Euro_01::cmdAnteprimaClick() {
    TfrmAnteprimaEuro_01 screen(platform_, *this, this);
    screen.exec();
}

void TfrmArchivio_Euro_01::cmdStampaClick() {
    TfrmStampaEuro_01 screen(platform_, *this, this);
    screen.exec();
}

void TfrmArchivio_Euro_01::cmdEsportaClick() {
    TfrmExpEuro_01 screen(platform_, *this, this);
    screen.exec();
}

void TfrmArchivio_Euro_01::cmdMancolistaClick() {
    TfrmMancolista_Euro_01 screen(platform_, *this, this);
    screen.exec();
}

void TfrmArchivio_Euro_01::cmdSlideshowClick() {
    TfrmSlideshow_Euro_01 screen(platform_, *this, this);
    screen.exec();
}

void TfrmArchivio_Euro_01::btnWebcamClick() {
    TfrmWebCam screen(platform_, *this, this);
    screen.setModalita(kModeWord);
    screen.exec();
}

void TfrmArchivio_Euro_01::cmdGuidaClick() {
    showHelpTopic(platform_, this, editorTopic());
}

void TfrmArchivio_Euro_01::cmdEsciClick() {
    close();
}

void TfrmArchivio_Euro_01::btnCaricaFotoClick() {
    // Filters come as pipe-separated pairs of a label and its patterns.
    const QString path = platform_.openFileName(
        this, {QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
               QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)|*.jpg;*.jpeg|Immagine Bitmap "
                              "(*.bmp)|*.bmp"),
               QString(), false});
    if (path.isEmpty()) {
        return;
    }
    loadPhotoFile(path);
}

void TfrmArchivio_Euro_01::loadPhotoFile(const QString& path) {
    const QImage image = loadImage(path);
    // An unreadable file leaves the placeholder in the area, and the record still counts as
    // modified.
    imgFoto_->setImage(image.isNull() ? placeholder() : image);
    setModified(true);
}

bool TfrmArchivio_Euro_01::takePicture(const QMimeData* data) {
    if (!data) {
        return false;
    }
    // A local file URL is preferred over image data carried in the same data.
    if (data->hasUrls() && data->urls().constFirst().isLocalFile()) {
        loadPhotoFile(data->urls().constFirst().toLocalFile());
        return true;
    }
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull()) {
        return false;
    }
    // Copied so the image does not depend on the clipboard or drag data afterwards.
    imgFoto_->setImage(image.copy());
    setModified(true);
    return true;
}

void TfrmArchivio_Euro_01::btnSalvaFotoClick() {
    guarded(platform_, this, [this] {
        const QString path = askJpegFileName(platform_, this);
        if (path.isEmpty()) {
            return;
        }
        // JPEG whatever the extension, as the record's own photo is stored. A failure keeps the
        // photo area: the placeholder there would reach the record's photo at the next save.
        constexpr int kExportQuality = 90;
        // Written at quality 90. A failure brings a warning but leaves the photo area untouched.
        if (!writePicture(imgFoto_->image(), path, "jpeg", kExportQuality)) {
            platform_.notice(this, NoticeKind::Warning, kPhotoFileNotWritten);
        }
    });
}

void TfrmArchivio_Euro_01::btnCancFotoClick() {
    // Counts as a change: the next save stores the placeholder as the photo.
    imgFoto_->setImage(placeholder());
    setModified(true);
}

void TfrmArchivio_Euro_01::btnZoomFotoClick() {
    // The zoom screen receives the photo as it is currently held in the area.
    TfrmZoom zoom(platform_, imgFoto_->image(), this);
    zoom.exec();
}
