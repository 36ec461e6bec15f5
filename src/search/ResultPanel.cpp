/*
 * Builds the shared result panel on a given widget and drives it: the find input and button, a
 * list view backed by a RiepilogoModel, and the Chiudi and Stampa buttons. The panel object owns
 * the model. It filters events from the input and from the list's viewport, turning Enter in the
 * input into a move to Trova and a double click into its doubleClicked signal. trova and
 * apriSelezionata both work from the current selection, and lastKey_ carries the previous find key
 * between trova calls so that a repeated key moves on to the next match.
 */
#include "ResultPanel.h"

#include <exception>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "Art.h"
#include "Platform.h"
#include "RecordEditor.h"
#include "Riepilogo.h"
#include "RiepilogoModel.h"
#include "ScreenParts.h"
#include "Widgets.h"

namespace {

const QString kEmptyListNotice =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
const QColor kCrimson(0xDC, 0x14, 0x3C);
const QColor kGreyBlue(0xBE, 0xC4, 0xCA);

// The lines are wider than the box, so the list scrolls sideways.
constexpr int kItemWidth = 1600;

// Only a key press of Return or the keypad's Enter counts; key releases and every other event pass
// through.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

class EnterClicks final : public QObject {
public:
    using QObject::QObject;

protected:
    // This filter is installed only on QPushButtons by addCaptionButton, so the watched object is
    // a button. The Enter press is consumed after the click so that the button does not handle it
    // a second time.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (isEnter(event)) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

class RigaDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Every row reports the same fixed width with the style's own height, which makes the list's
    // content wider than its box.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {kItemWidth, QStyledItemDelegate::sizeHint(option, index).height()};
    }
};

}  // namespace

QPushButton* addCaptionButton(QWidget* parent, const char* name, const QString& caption,
                              const char* picture, QRect geometry) {
    auto* button = new QPushButton(QIcon(art(picture)), caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFont(verdana(10, true));
    button->setIconSize(QSize(22, 22));
    // Not auto-default, so focusing this button never makes it the dialog's default. Enter on the
    // button itself is handled by EnterClicks, which the button parents and so deletes along with
    // it.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->installEventFilter(new EnterClicks(button));
    return button;
}

QListView* makeListaRiepilogo(QWidget* parent, RiepilogoModel* model) {
    auto* list = new QListView(parent);
    list->setObjectName(QStringLiteral("lstRecords"));
    QFont courier(QStringLiteral("Courier New"), 12);
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    list->setFont(courier);
    QPalette colours = list->palette();
    colours.setColor(QPalette::Text, Qt::black);
    list->setPalette(colours);
    list->setItemDelegate(new RigaDelegate(list));
    // One size for every line: the view lays out 100,000 lines without asking each of them.
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Both bars stay visible even when not needed, so the list's visible area does not change as
    // lines come and go.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setModel(model);
    return list;
}

ResultPanel::ResultPanel(Platform& platform, QWidget* panel, const char* banner)
    : QObject(panel), platform_(platform), panel_(panel), model_(new RiepilogoModel(this)) {
    auto* imgBanner = new SvgPicture(art(banner), panel);
    imgBanner->setObjectName(QStringLiteral("imgBanner"));
    imgBanner->setGeometry(8, 8, 817, 53);
    addLabel(panel, "lblIstruzioni1",
             QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in "
                            "elenco da cercare e premere il pulsante Trova."),
             {8, 65, 817, 18}, verdana(9), Qt::white);
    addLabel(panel, "lblIstruzioni2",
             QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di "
                            "ricerca, fare di nuovo clic su Trova."),
             {8, 83, 817, 18}, verdana(9), Qt::white);

    auto* shpLente = addBox(panel, "shpLente", {8, 106, 56, 46}, Qt::white);
    addPicture(shpLente, "imgLente", "search_lente", {8, 3, 40, 40});

    auto* shpTrova = new Box(kGreyBlue, panel);
    shpTrova->setObjectName(QStringLiteral("shpTrova"));
    shpTrova->setGradient(kGreyBlue, Qt::white);
    shpTrova->setGeometry(72, 106, 753, 46);
    txtTrova_ = new QLineEdit(shpTrova);
    txtTrova_->setObjectName(QStringLiteral("txtTrova"));
    txtTrova_->setFont(verdana(12, true));
    txtTrova_->setGeometry(16, 12, 593, 22);
    // Key events of the input reach eventFilter before the input sees them.
    txtTrova_->installEventFilter(this);
    btnTrova_ = addCaptionButton(shpTrova, "btnTrova", QStringLiteral("Trova"), "search_lente",
                                 {632, 8, 105, 30});

    auto* shpLista = new Box(Qt::black, panel);
    shpLista->setObjectName(QStringLiteral("shpLista"));
    shpLista->setGradient(Qt::black, Qt::white);
    shpLista->setGeometry(8, 160, 817, 289);
    lstRecords_ = makeListaRiepilogo(shpLista, model_);
    lstRecords_->setGeometry(8, 8, 801, 273);
    // The filter watches the viewport rather than the view because an item view receives its mouse
    // events on the viewport.
    lstRecords_->viewport()->installEventFilter(this);

    addLabel(panel, "lblDoppioClic",
             QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio "
                            "clic."),
             {8, 454, 817, 20}, verdana(9, true), kCrimson, Qt::AlignHCenter);

    btnChiudi_ =
        addCaptionButton(panel, "btnChiudi", QStringLiteral("Chiudi"), "esci", {8, 491, 150, 30});
    btnStampa_ = addCaptionButton(panel, "btnStampa", QStringLiteral("Stampa"), "search_stampante",
                                  {675, 491, 150, 30});

    QWidget::setTabOrder(txtTrova_, btnTrova_);
    QWidget::setTabOrder(btnTrova_, lstRecords_);
    QWidget::setTabOrder(lstRecords_, btnChiudi_);
    QWidget::setTabOrder(btnChiudi_, btnStampa_);
}

const QStringList& ResultPanel::lines() const {
    return model_->lines();
}

void ResultPanel::setLines(QStringList lines) {
    model_->setLines(std::move(lines));
}

void ResultPanel::clear() {
    model_->clear();
}

void ResultPanel::reset() {
    // Clearing lastKey_ makes the next Trova treat any typed key as new and search from the first
    // line.
    lastKey_.clear();
    select(lines().isEmpty() ? -1 : 0);
    txtTrova_->clear();
}

int ResultPanel::selectedRow() const {
    const QModelIndexList rows = lstRecords_->selectionModel()->selectedRows();
    // In SingleSelection mode at most one row is selected; -1 means none.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ResultPanel::select(int row) {
    if (row < 0) {
        // A negative row clears the selection and leaves the scroll position as it is.
        lstRecords_->selectionModel()->clear();
        return;
    }
    const QModelIndex index = model_->index(row);
    // ClearAndSelect makes the row current and replaces any earlier selection; scrollTo then
    // brings it into view.
    lstRecords_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    lstRecords_->scrollTo(index);
}

void ResultPanel::trova() {
    if (lines().isEmpty()) {
        platform_.notice(panel_->window(), NoticeKind::Plain, kEmptyListNotice);
        return;
    }
    // trovaInLista returns the selected row when nothing matches. A failed find therefore leaves
    // the selection where it was, or moves it to the first line when none was selected.
    select(trovaInLista(lines(), selectedRow(), txtTrova_->text(), lastKey_));
}

void ResultPanel::apriSelezionata(RecordEditor& editor, bool show) {
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    const QString chosen = lines().at(row);
    try {
        // With show false the catalogue is still read through, but no record reaches the editor.
        forEachRecordWithLine(editor.catalogue().Percorso, chosen,
                              [&](qint64 position, const TSchedaMoneta& record) {
                                  if (show) {
                                      editor.MostraScheda(position, record);
                                  }
                              });
    } catch (const std::exception&) {
        // The screen closes without a word; what the editor already shows stays.
    }
}

bool ResultPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTrova_ && isEnter(event)) {
        // Enter in the input only moves focus to Trova. A second Enter then clicks it through
        // EnterClicks, so typing a key and pressing Enter twice runs the find.
        btnTrova_->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched == lstRecords_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The first click of the pair has already selected the line under the mouse.
        emit doubleClicked();
        // Consuming the double click stops the view's own double-click handling, such as
        // activating the item.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
