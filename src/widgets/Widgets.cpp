/*
 * Implements the painted widgets the screens share and a few event-filter helpers. GradientWindow
 * paints its gradient and, on each show and resize, decides in placePanel() whether its panel sits
 * centred on the window or inside a scroll area it creates and deletes as needed. SvgPicture and
 * PictureButton draw through SharedSvg objects kept in a process-wide table keyed by resource and
 * replacements, so widgets showing the same picture share one renderer and its cached sizes.
 * StatusHints, FocusMark, LinkLabel and the Escape helpers work by filtering the events of the
 * widgets they watch.
 */
#include "Widgets.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEnterEvent>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>

// The connection is made to the application object, not to a child, so it would outlive this
// window; its handle is kept so the destructor can cut it.
GradientWindow::GradientWindow(QColor top, QColor bottom, QWidget* parent)
    : QWidget(parent), top_(top), bottom_(bottom) {
    // Enter and Tab move the focus by themselves: the control that gets it is scrolled into view.
    focusFollower_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // Only while the panel scrolls, and only for focus landing inside it: focus moving to
            // another window or to no widget is ignored. The 16-pixel margins keep a strip around
            // the control in view.
            if (scroller_ && now && panel_ && panel_->isAncestorOf(now)) {
                scroller_->ensureWidgetVisible(now, 16, 16);
            }
        });
}

// Hiding a window while it is destroyed moves the focus: by then this is no longer a
// GradientWindow, so it must not follow the focus any more.
GradientWindow::~GradientWindow() {
    disconnect(focusFollower_);
}

void GradientWindow::setPanel(QWidget* panel) {
    // A new panel replacing one held by the scroll area first gets the old one handed back to this
    // window, so deleting the scroll area never deletes it. Setting the same panel again keeps the
    // scroll area.
    if (scroller_ && panel != panel_) {
        releasePanel();
    }
    panel_ = panel;
    placePanel();
}

void GradientWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, top_);
    gradient.setColorAt(1, bottom_);
    painter.fillRect(rect(), gradient);
}

void GradientWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

void GradientWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placePanel();
}

void GradientWindow::releasePanel() {
    // Read before takeWidget() and setParent(), since reparenting a widget hides it, and restored
    // afterwards.
    const bool hidden = panel_->isHidden();
    scroller_->takeWidget();
    panel_->setParent(this);
    panel_->setAutoFillBackground(panelFilled_);
    panel_->setVisible(!hidden);
    // Deleted only after takeWidget(), so the panel is not destroyed along with it.
    delete scroller_;
    scroller_ = nullptr;
}

void GradientWindow::placePanel() {
    if (!panel_) {
        return;
    }
    // Before it is shown the window has no size of its own yet.
    const bool fits = !isVisible() || (width() >= panel_->width() && height() >= panel_->height());
    // State changes only when fit and scroll area disagree; otherwise just the placement is
    // refreshed. Example: window 800×600, panel 1000×700, scroll area already present: fits is
    // false and scroller_ is non-null, both sides are false, so the scroll area is only resized to
    // the window.
    if (fits == (scroller_ == nullptr)) {
        if (scroller_) {
            scroller_->setGeometry(rect());
        } else {
            // Centred by integer halves of the spare room: an 800×600 panel in a 1024×768 window
            // lands at (112, 84).
            panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
        }
        return;
    }
    // Moving the panel between the window and the scroll area must not lose the focus.
    QWidget* focus = QApplication::focusWidget();
    // Only a focus on the panel or on one of its descendants is remembered, to be given back after
    // the move.
    if (focus != panel_ && !panel_->isAncestorOf(focus)) {
        focus = nullptr;
    }
    if (fits) {
        releasePanel();
        panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
    } else {
        // Read before setWidget() reparents the panel, so its shown or hidden state can be put
        // back.
        const bool hidden = panel_->isHidden();
        scroller_ = new QScrollArea(this);
        scroller_->setObjectName(QStringLiteral("scrPannello"));
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setAlignment(Qt::AlignCenter);
        // The gradient stays visible around the panel.
        scroller_->setAutoFillBackground(false);
        scroller_->viewport()->setAutoFillBackground(false);
        // Read before setWidget() changes it; releasePanel() restores this value when the panel
        // leaves the scroll area.
        panelFilled_ = panel_->autoFillBackground();
        scroller_->setWidget(panel_);
        panel_->setAutoFillBackground(panelFilled_);  // setWidget() turns it on
        panel_->setVisible(!hidden);
        scroller_->setGeometry(rect());
        // A child created while its parent is already visible stays hidden until shown explicitly.
        scroller_->show();
    }
    if (focus) {
        // Reparenting can drop the focus; giving it back keeps typing in the same control.
        focus->setFocus(Qt::OtherFocusReason);
    }
}

Box::Box(QColor fill, QWidget* parent) : QWidget(parent), fill_(fill) {}

void Box::setGradient(QColor top, QColor bottom) {
    fill_ = top;
    gradientBottom_ = bottom;
    update();
}

void Box::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // gradientBottom_ stays invalid until setGradient() is called, so a Box set up only by its
    // constructor paints a flat fill_; setGradient() reuses fill_ as the top colour.
    if (gradientBottom_.isValid()) {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, fill_);
        gradient.setColorAt(1, gradientBottom_);
        painter.fillRect(rect(), gradient);
    } else {
        painter.fillRect(rect(), fill_);
    }
    if (border_.isValid()) {
        painter.setPen(border_);
        // Shrunk by one pixel on the right and bottom so the one-pixel outline stays inside the
        // widget: a 100×40 box gets lines at x 0 and 99, y 0 and 39.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// One picture of the artwork, parsed once, with its renderings at the sizes it was shown at.
class SharedSvg final {
public:
    explicit SharedSvg(const QByteArray& svg) : renderer_(svg) {}
    QSize defaultSize() const { return renderer_.defaultSize(); }

    // The picture fitted to the rectangle, drawn as the renderer draws it.
    void draw(QPainter& painter, const QRect& area) {
        // Cached images are keyed by device pixels, not logical size: a 40×20 area at ratio 1.5
        // needs a 60×30 image, and the same area on a ratio-1 screen is a separate entry.
        const qreal ratio = painter.device()->devicePixelRatioF();
        const QSize pixels = (QSizeF(area.size()) * ratio).toSize();
        // A zero or negative area, such as a widget not yet laid out, draws nothing and caches
        // nothing.
        if (pixels.isEmpty()) {
            return;
        }
        auto found = images_.constFind(pixels);
        if (found == images_.constEnd()) {
            // A window that is resized often must not collect a picture per size.
            if (images_.size() >= kSizesKept) {
                // The whole cache is dropped at once rather than one entry, so no more than four
                // images stay per picture and the one about to be made starts the new set.
                images_.clear();
            }
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter onImage(&image);
            renderer_.render(&onImage);
            onImage.end();
            // With the ratio set, drawImage() lays the image over the logical area instead of
            // treating each pixel as one logical unit.
            image.setDevicePixelRatio(ratio);
            found = images_.insert(pixels, image);
        }
        painter.drawImage(area.topLeft(), *found);
    }

private:
    static constexpr int kSizesKept = 4;
    QSvgRenderer renderer_;
    QHash<QSize, QImage> images_;
};

namespace {

// An unreadable resource gives an empty array, and sharedSvg() still keeps the picture built from
// it under its key.
QByteArray svgText(const QString& resource, const TextReplacements& replacements) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Without replacements the bytes pass through as read, with no UTF-8 round trip.
    if (replacements.isEmpty()) {
        return file.readAll();
    }
    QString svg = QString::fromUtf8(file.readAll());
    for (const auto& [placeholder, text] : replacements) {
        // Each placeholder is replaced wherever it occurs, in list order, so a later placeholder
        // is also matched inside text put in by an earlier one.
        svg.replace(placeholder, text.toHtmlEscaped());
    }
    return svg.toUtf8();
}

// Kept for the whole run: the pictures are few and screens made again find them ready.
std::shared_ptr<SharedSvg> sharedSvg(const QString& resource,
                                     const TextReplacements& replacements = {}) {
    // A function-local static: built on first call and shared by every SvgPicture and
    // PictureButton.
    static QHash<QString, std::shared_ptr<SharedSvg>> pictures;
    QString key = resource;
    for (const auto& [placeholder, text] : replacements) {
        // The zero character separates the parts so different splits of the same characters give
        // different keys: resource a with pair (b, cd) and with pair (bc, d) stay apart.
        key += QChar(0) + placeholder + QChar(0) + text;
    }
    // operator[] inserts an empty pointer on a first lookup, which the check below fills, so each
    // key is built once.
    std::shared_ptr<SharedSvg>& picture = pictures[key];
    if (!picture) {
        picture = std::make_shared<SharedSvg>(svgText(resource, replacements));
    }
    return picture;
}

}  // namespace

SvgPicture::SvgPicture(const QString& resource, QWidget* parent)
    : QWidget(parent), svg_(sharedSvg(resource)) {}

SvgPicture::SvgPicture(const QString& resource, const TextReplacements& replacements,
                       QWidget* parent)
    : QWidget(parent), svg_(sharedSvg(resource, replacements)) {}

void SvgPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole widget rectangle is the target, so the picture follows the widget's size.
    svg_->draw(painter, rect());
}

PictureButton::PictureButton(const QString& resource, QWidget* parent)
    : QAbstractButton(parent), svg_(sharedSvg(resource)) {
    // NoFocus keeps picture buttons out of the Tab order and stops a click on one from taking the
    // focus away from an input.
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

PictureButton::PictureButton(const QString& resource, const TextReplacements& replacements,
                             QWidget* parent)
    : QAbstractButton(parent), svg_(sharedSvg(resource, replacements)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QSize PictureButton::sizeHint() const {
    // The SVG's own default size, so a layout that asks gets the artwork's natural size.
    return svg_->defaultSize();
}

void PictureButton::setMarked(bool marked) {
    // Repaints only on an actual change.
    if (marked_ != marked) {
        marked_ = marked;
        update();
    }
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (marked_) {
        // Inset by half the 1.5-pixel pen so the antialiased stroke lies wholly inside the widget.
        const QRectF frame = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        painter.setPen(QPen(QColor(0xE8, 0x9A, 0x1C), 1.5));
        painter.setBrush(QColor(0xFF, 0xE2, 0x9A, 150));
        painter.drawRoundedRect(frame, 4, 4);
    }
    // While pressed the picture shifts one pixel right and down, and the translucent black fill
    // drawn after it darkens the whole button, mark frame included.
    svg_->draw(painter, isDown() ? rect().translated(1, 1) : rect());
    if (isDown()) {
        painter.fillRect(rect(), QColor(0, 0, 0, 28));
    }
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::setImage(const QImage& image) {
    // A whole picture is given: the lazy source is dropped, and the cleared fitted_ makes the next
    // paint rescale.
    size_ = image.size();
    image_ = image;
    whole_ = nullptr;
    fitted_ = QImage();
    update();
}

void PictureView::setImage(QSize size, const QImage& shown, std::function<QImage()> whole) {
    // image_ stays empty until image() calls whole; fitted_ starts as the given scaled picture and
    // is used as long as its pixel size matches what paintEvent() needs.
    size_ = size;
    image_ = QImage();
    whole_ = std::move(whole);
    fitted_ = shown;
    update();
}

QImage PictureView::image() const {
    if (whole_) {
        // image() is const but fills the mutable cache: whole is called at most once per
        // setImage(), then forgotten, and later calls return the kept image.
        image_ = whole_();
        whole_ = nullptr;
    }
    return image_;
}

QRect PictureView::pictureRect() const {
    // No picture, or a zero-size one, gives an empty rectangle, and paintEvent() then draws no
    // image.
    if (size_.isEmpty()) {
        return {};
    }
    // Example: a 4000×3000 photo in a 600×600 view scales to 600×450 and is placed at (0, 75).
    const QSize fitted = size_.scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = pictureRect();
    if (!area.isEmpty()) {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(area.size()) * ratio).toSize();
        // A resize or a change of screen scale changes the pixel size and triggers one smooth
        // rescale from image(), which may call whole; paints at an unchanged size reuse fitted_.
        // When a lazily given shown image already has the needed size, whole is never called here.
        if (fitted_.size() != pixels) {
            fitted_ = image().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // Set on every paint, since a shown image handed in by setImage() carries whatever ratio
        // its maker gave it.
        fitted_.setDevicePixelRatio(ratio);
        painter.drawImage(area.topLeft(), fitted_);
    }
    if (hasFocus()) {
        // A picture that takes the focus (to paste into it) says so with a thin frame.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // A 2-pixel pen centred on a rectangle inset by 1, so the frame runs along the inner edge
        // of the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void PictureView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints so the focus frame appears or disappears; focusOutEvent() does the same.
    update();
}

void PictureView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    // As with a button, a click counts only if the left button is released inside the view.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

StatusHints::StatusHints(QObject* parent) : QObject(parent) {}

void StatusHints::addHint(QWidget* widget, const QString& hint) {
    // insert() replaces an earlier hint for the same widget.
    hints_.insert(widget, hint);
    // A picture says nothing by itself: its hint is also its tooltip.
    if (qobject_cast<PictureButton*>(widget)) {
        widget->setToolTip(hint);
    }
    widget->installEventFilter(this);
}

void StatusHints::addBlanker(QWidget* widget) {
    blankers_.insert(widget);
    // Mouse tracking makes the surface receive MouseMove with no button held, which the filter
    // needs to empty the line.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void StatusHints::setLine(QLabel* line) {
    line_ = line;
    // Watches the window appear, to tell a resting pointer from a moving one.
    window_ = line->window();
    window_->installEventFilter(this);
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event) {
    // Each showing of the window records the pointer's current spot as resting; this runs before
    // the line check, so it is recorded even while no line is set.
    if (event->type() == QEvent::Show && watched == window_) {
        resting_ = QCursor::pos();
        pointerResting_ = true;
    }
    // Without a line, or for any other event, nothing is done; every path returns false, so the
    // event always reaches the widget.
    if (!line_ || (event->type() != QEvent::Enter && event->type() != QEvent::MouseMove)) {
        return false;
    }
    // A window that appears under a resting pointer gets Enter (and maybe move) events there:
    // over a bare surface they are not the person moving, so the line keeps its first text.
    const QPoint global = static_cast<QSinglePointEvent*>(event)->globalPosition().toPoint();
    // Only an event at exactly the recorded spot counts as resting; the first event anywhere else
    // clears the flag until the next Show.
    const bool resting = pointerResting_ && global == resting_;
    if (!resting) {
        pointerResting_ = false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // A widget that is both hinted and a blanker is treated as hinted.
    if (const auto hint = hints_.constFind(widget); hint != hints_.constEnd()) {
        line_->setText(*hint);
    } else if (blankers_.contains(widget)) {
        // Only a pointer that really moves over the bare surface empties the line.
        const auto* pointer = static_cast<QSinglePointEvent*>(event);
        // Enter events never clear the line, and a non-null childAt() means a control lies under
        // the pointer, so moving over a control on the surface, even one with no hint, keeps the
        // last hint.
        if (event->type() == QEvent::MouseMove && !resting &&
            widget->childAt(pointer->position().toPoint()) == nullptr) {
            line_->clear();
        }
    }
    return false;
}

namespace {

bool isEscape(QEvent* event) {
    // Escape with Shift, Ctrl or any other modifier does not count.
    return event->type() == QEvent::KeyPress &&
           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
           static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
}

// Key presses the focused control leaves unused reach the window here.
class EscapeClicks final : public QObject {
public:
    // Parented to the window, so the filter is deleted with it.
    EscapeClicks(QWidget* window, QAbstractButton* button) : QObject(window), button_(button) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (isEscape(event)) {
            // Returning true stops Escape here, and click() runs the button's handlers just as a
            // mouse click would.
            event->accept();
            button_->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton* button_;
};

class OwnButtonsOnly final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (isEscape(event)) {
            // Escape is swallowed, so QDialog's own Escape handling, which would reject the
            // dialog, never sees it.
            event->accept();
            return true;
        }
        // A close asked for by the window frame or the system; the buttons close by done().
        if (event->type() == QEvent::Close && event->spontaneous()) {
            // ignore() plus true keeps the dialog open; a close() called by the program is not
            // spontaneous and passes.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void escapeClicks(QWidget* window, QAbstractButton* button) {
    // The filter's parent is the window, so it needs no separate cleanup.
    window->installEventFilter(new EscapeClicks(window, button));
}

void leaveByOwnButtonsOnly(QDialog* dialog) {
    dialog->installEventFilter(new OwnButtonsOnly(dialog));
}

void centreOnScreen(QWidget* window, QSize screen) {
    // frameGeometry() includes the title bar and borders, so the whole window is centred: a
    // 1920×1080 screen and an 800×600 frame give (560, 240).
    const QSize outer = window->frameGeometry().size();
    window->move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

QImage renderSvg(const QString& resource, QSize size) {
    // Every screen made again asks for the same placeholder: it is drawn once per size.
    static QHash<QPair<QString, QSize>, QImage> images;
    QImage& image = images[{resource, size}];
    // A null image marks an entry that operator[] has just created.
    if (image.isNull()) {
        QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
        // White underneath, so transparent parts come out white once the alpha channel is dropped.
        drawn.fill(Qt::white);
        QSvgRenderer renderer(resource);
        QPainter painter(&drawn);
        renderer.render(&painter);
        painter.end();
        // RGB32 has no alpha channel, so the stored image is fully opaque.
        image = drawn.convertToFormat(QImage::Format_RGB32);
    }
    return image;
}

FocusMark::FocusMark(QWidget* input, QWidget* parent) : QWidget(parent) {
    // Four pixels larger on each side, in the parent's coordinates; the geometry is taken from the
    // input once, here.
    setGeometry(input->geometry().adjusted(-4, -4, 4, 4));
    // Clicks on the rim pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stacked just under the input, so only the rim around it shows.
    stackUnder(input);
    hide();
    // Follows the input's own focus events rather than the application's focus changes.
    input->installEventFilter(this);
}

void FocusMark::paintEvent(QPaintEvent*) {
    // Yellow inside, the border fading out to white over its last pixels.
    QPainter painter(this);
    const int ring = 3;
    for (int i = 0; i < ring; ++i) {
        // t is 63, 127 and 191 for i = 0, 1, 2, so the blue component falls from 192 to 128 to 64
        // towards the inside.
        const int t = 255 * (i + 1) / (ring + 1);  // i = 0 is the outermost, palest ring
        painter.setPen(QColor(255, 255, 255 - t));
        painter.drawRect(rect().adjusted(i, i, -1 - i, -1 - i));
    }
    // Fills the area inside the three rings; the input, stacked above, covers most of it.
    painter.fillRect(rect().adjusted(ring, ring, -ring, -ring), Qt::yellow);
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        show();
    } else if (event->type() == QEvent::FocusOut) {
        hide();
    }
    // The base result does not stop the event, so the input still receives its focus events.
    return QWidget::eventFilter(watched, event);
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QFont linkFont(QStringLiteral("Tahoma"), 14);
    linkFont.setUnderline(true);
    setFont(linkFont);
    setCursor(Qt::PointingHandCursor);
    // Starts in the unpressed colour.
    setPressed(false);
    // After the font is set, so the label is sized for its text in that font.
    adjustSize();
}

void LinkLabel::addIcon(QWidget* icon) {
    icon->setCursor(Qt::PointingHandCursor);
    // The label filters the icon's events, so presses on the icon go through eventFilter() below.
    icon->installEventFilter(this);
}

void LinkLabel::setPressed(bool pressed) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, pressed ? kLinkPressedColour : kLinkColour);
    setPalette(colours);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Only the left button turns the link to its pressed colour.
    if (event->button() == Qt::LeftButton) {
        setPressed(true);
    }
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;  // a right click is not a click on a link
    }
    setPressed(false);
    // A release outside the link after pressing on it restores the colour without a click.
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

bool LinkLabel::eventFilter(QObject* watched, QEvent* event) {
    auto* icon = qobject_cast<QWidget*>(watched);
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // Any other mouse button on an icon is swallowed, press and release alike, so the icon does
    // nothing with it.
    if (icon && (press || release) &&
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        return true;
    }
    if (icon && press) {
        setPressed(true);
        // Consumed so the icon's own press handling does not run.
        return true;
    }
    if (icon && release) {
        setPressed(false);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Checked against the icon's own rectangle, in the icon's coordinates as the event
        // delivers them.
        if (icon->rect().contains(mouse->position().toPoint())) {
            emit clicked();
        }
        return true;
    }
    // Events of other kinds, icon events included, go on as usual.
    return QLabel::eventFilter(watched, event);
}
