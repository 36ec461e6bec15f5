#include "Widgets.h"

#include <QDialog>
#include <QEnterEvent>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

GradientWindow::GradientWindow(QColor top, QColor bottom, QWidget* parent)
    : QWidget(parent), top_(top), bottom_(bottom) {}

void GradientWindow::setPanel(QWidget* panel) {
    panel_ = panel;
    centrePanel();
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
    centrePanel();
}

void GradientWindow::centrePanel() {
    if (panel_) {
        panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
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
        const qreal ratio = painter.device()->devicePixelRatioF();
        const QSize pixels = (QSizeF(area.size()) * ratio).toSize();
        if (pixels.isEmpty()) {
            return;
        }
        auto found = images_.constFind(pixels);
        if (found == images_.constEnd()) {
            // A window that is resized often must not collect a picture per size.
            if (images_.size() >= kSizesKept) {
                images_.clear();
            }
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter onImage(&image);
            renderer_.render(&onImage);
            onImage.end();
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

QByteArray svgText(const QString& resource, const TextReplacements& replacements) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    if (replacements.isEmpty()) {
        return file.readAll();
    }
    QString svg = QString::fromUtf8(file.readAll());
    for (const auto& [placeholder, text] : replacements) {
        svg.replace(placeholder, text.toHtmlEscaped());
    }
    return svg.toUtf8();
}

// Kept for the whole run: the pictures are few and screens made again find them ready.
std::shared_ptr<SharedSvg> sharedSvg(const QString& resource,
                                     const TextReplacements& replacements = {}) {
    static QHash<QString, std::shared_ptr<SharedSvg>> pictures;
    QString key = resource;
    for (const auto& [placeholder, text] : replacements) {
        key += QChar(0) + placeholder + QChar(0) + text;
    }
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
    svg_->draw(painter, rect());
}

PictureButton::PictureButton(const QString& resource, QWidget* parent)
    : QAbstractButton(parent), svg_(sharedSvg(resource)) {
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
    return svg_->defaultSize();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    svg_->draw(painter, isDown() ? rect().translated(1, 1) : rect());
    if (isDown()) {
        painter.fillRect(rect(), QColor(0, 0, 0, 28));
    }
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::setImage(const QImage& image) {
    size_ = image.size();
    image_ = image;
    whole_ = nullptr;
    fitted_ = QImage();
    update();
}

void PictureView::setImage(QSize size, const QImage& shown, std::function<QImage()> whole) {
    size_ = size;
    image_ = QImage();
    whole_ = std::move(whole);
    fitted_ = shown;
    update();
}

QImage PictureView::image() const {
    if (whole_) {
        image_ = whole_();
        whole_ = nullptr;
    }
    return image_;
}

QRect PictureView::pictureRect() const {
    if (size_.isEmpty()) {
        return {};
    }
    const QSize fitted = size_.scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void PictureView::paintEvent(QPaintEvent*) {
    const QRect area = pictureRect();
    if (area.isEmpty()) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(area.size()) * ratio).toSize();
    if (fitted_.size() != pixels) {
        fitted_ = image().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    fitted_.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(area.topLeft(), fitted_);
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

StatusHints::StatusHints(QObject* parent) : QObject(parent) {}

void StatusHints::addHint(QWidget* widget, const QString& hint) {
    hints_.insert(widget, hint);
    // A picture says nothing by itself: its hint is also its tooltip.
    if (qobject_cast<PictureButton*>(widget)) {
        widget->setToolTip(hint);
    }
    widget->installEventFilter(this);
}

void StatusHints::addBlanker(QWidget* widget) {
    blankers_.insert(widget);
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event) {
    if (!line_ || (event->type() != QEvent::Enter && event->type() != QEvent::MouseMove)) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (const auto hint = hints_.constFind(widget); hint != hints_.constEnd()) {
        line_->setText(*hint);
    } else if (blankers_.contains(widget)) {
        // A window that appears under a resting pointer gets an Enter: only a pointer that
        // really moves over the bare surface empties the line.
        const auto* pointer = static_cast<QSinglePointEvent*>(event);
        if (event->type() == QEvent::MouseMove &&
            widget->childAt(pointer->position().toPoint()) == nullptr) {
            line_->clear();
        }
    }
    return false;
}

namespace {

class EscapeFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Key presses the focused control leaves unused reach the dialog here.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ignoreEscape(QDialog* dialog) {
    dialog->installEventFilter(new EscapeFilter(dialog));
}

void centreOnScreen(QWidget* window, QSize screen) {
    const QSize outer = window->frameGeometry().size();
    window->move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

QImage renderSvg(const QString& resource, QSize size) {
    // Every screen made again asks for the same placeholder: it is drawn once per size.
    static QHash<QPair<QString, QSize>, QImage> images;
    QImage& image = images[{resource, size}];
    if (image.isNull()) {
        QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::white);
        QSvgRenderer renderer(resource);
        QPainter painter(&drawn);
        renderer.render(&painter);
        painter.end();
        image = drawn.convertToFormat(QImage::Format_RGB32);
    }
    return image;
}

FocusMark::FocusMark(QWidget* input, QWidget* parent) : QWidget(parent) {
    setGeometry(input->geometry().adjusted(-4, -4, 4, 4));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    stackUnder(input);
    hide();
    input->installEventFilter(this);
}

void FocusMark::paintEvent(QPaintEvent*) {
    // Yellow inside, the border fading out to white over its last pixels.
    QPainter painter(this);
    const int ring = 3;
    for (int i = 0; i < ring; ++i) {
        const int t = 255 * (i + 1) / (ring + 1);  // i = 0 is the outermost, palest ring
        painter.setPen(QColor(255, 255, 255 - t));
        painter.drawRect(rect().adjusted(i, i, -1 - i, -1 - i));
    }
    painter.fillRect(rect().adjusted(ring, ring, -ring, -ring), Qt::yellow);
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        show();
    } else if (event->type() == QEvent::FocusOut) {
        hide();
    }
    return QWidget::eventFilter(watched, event);
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QFont linkFont(QStringLiteral("Tahoma"), 14);
    linkFont.setUnderline(true);
    setFont(linkFont);
    setCursor(Qt::PointingHandCursor);
    setPressed(false);
    adjustSize();
}

void LinkLabel::addIcon(QWidget* icon) {
    icon->setCursor(Qt::PointingHandCursor);
    icon->installEventFilter(this);
}

void LinkLabel::setPressed(bool pressed) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, pressed ? kLinkPressedColour : kLinkColour);
    setPalette(colours);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        setPressed(true);
    }
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;  // a right click is not a click on a link
    }
    setPressed(false);
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

bool LinkLabel::eventFilter(QObject* watched, QEvent* event) {
    auto* icon = qobject_cast<QWidget*>(watched);
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (icon && (press || release) &&
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        return true;
    }
    if (icon && press) {
        setPressed(true);
        return true;
    }
    if (icon && release) {
        setPressed(false);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (icon->rect().contains(mouse->position().toPoint())) {
            emit clicked();
        }
        return true;
    }
    return QLabel::eventFilter(watched, event);
}
