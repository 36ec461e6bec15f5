#pragma once

// The shared look of the screens: gradient windows that keep a fixed panel centred, plain
// coloured boxes, pictures drawn from SVG resources (crisp at any screen scale), picture buttons
// with a hand cursor, and a picture area that scales a photo to fit.

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QWidget>

class QSvgRenderer;

// Vertical gradient behind everything; keeps one fixed-size panel in its centre.
class GradientWindow : public QWidget {
    Q_OBJECT
public:
    GradientWindow(QColor top, QColor bottom, QWidget* parent = nullptr);
    void setPanel(QWidget* panel);
    QWidget* panel() const { return panel_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void centrePanel();
    QColor top_;
    QColor bottom_;
    QWidget* panel_ = nullptr;
};

// A plain rectangle: a fill, an optional border, or a vertical gradient.
class Box final : public QWidget {
    Q_OBJECT
public:
    explicit Box(QColor fill, QWidget* parent = nullptr);
    void setBorder(QColor border) {
        border_ = border;
        update();
    }
    void setGradient(QColor top, QColor bottom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor border_;
    QColor gradientBottom_;
};

// A picture from an SVG resource, drawn at the widget's size.
class SvgPicture final : public QWidget {
    Q_OBJECT
public:
    explicit SvgPicture(const QString& resource, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* renderer_;
};

// A picture that acts as a button: hand cursor, no caption, a light shade while pressed.
class PictureButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(const QString& resource, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* renderer_;
};

// Holds one picture at its own pixel size and shows it scaled to fit, proportions kept, centred.
class PictureView final : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    QImage image() const { return image_; }
    // Where the picture is drawn inside the widget.
    QRect pictureRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

// The picture of an SVG resource rendered on white at a pixel size (opaque, so it can be a JPEG).
QImage renderSvg(const QString& resource, QSize size);
