#include "Widgets.h"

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

SvgPicture::SvgPicture(const QString& resource, QWidget* parent)
    : QWidget(parent), renderer_(new QSvgRenderer(resource, this)) {}

void SvgPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->render(&painter, rect());
}

PictureButton::PictureButton(const QString& resource, QWidget* parent)
    : QAbstractButton(parent), renderer_(new QSvgRenderer(resource, this)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QSize PictureButton::sizeHint() const {
    return renderer_->defaultSize();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = isDown() ? QRectF(rect()).translated(1, 1) : QRectF(rect());
    renderer_->render(&painter, area);
    if (isDown()) {
        painter.fillRect(rect(), QColor(0, 0, 0, 28));
    }
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::setImage(const QImage& image) {
    image_ = image;
    update();
}

QRect PictureView::pictureRect() const {
    if (image_.isNull()) {
        return {};
    }
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void PictureView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), image_);
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

QImage renderSvg(const QString& resource, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}
