#pragma once

// The shared look of the screens: gradient windows that keep a fixed panel centred, plain
// coloured boxes, pictures drawn from SVG resources (crisp at any screen scale), picture buttons
// with a hand cursor, and a picture area that scales a photo to fit.

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QAbstractButton;
class QDialog;
class QScrollArea;
class SharedSvg;

// Vertical gradient behind everything; keeps one fixed-size panel in its centre. While the window
// is smaller than the panel (a small screen, a large scale), the panel keeps its size and layout
// and is shown in a scroll area that fills the window.
class GradientWindow : public QWidget {
    Q_OBJECT
public:
    GradientWindow(QColor top, QColor bottom, QWidget* parent = nullptr);
    ~GradientWindow() override;
    void setPanel(QWidget* panel);
    QWidget* panel() const { return panel_; }
    // The scroll area holding the panel; null while the panel fits the window.
    QScrollArea* panelScroller() const { return scroller_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placePanel();
    // Puts the panel back on the window, visible or hidden as it was, and drops the scroll area.
    void releasePanel();
    QColor top_;
    QColor bottom_;
    QWidget* panel_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    bool panelFilled_ = false;  // the panel's own background setting, kept while it scrolls
    QMetaObject::Connection focusFollower_;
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

// Text put into a picture where it holds a placeholder, e.g. {"@SITO@", "https://..."}.
using TextReplacements = QList<QPair<QString, QString>>;

// A picture from an SVG resource, drawn at the widget's size.
// The artwork never changes while the program runs, so each picture (resource and replacements)
// is parsed once and its rendering at each size kept: every widget that shows it shares them.
class SvgPicture final : public QWidget {
    Q_OBJECT
public:
    explicit SvgPicture(const QString& resource, QWidget* parent = nullptr);
    // The placeholders of the picture are replaced before it is drawn (XML-escaped).
    SvgPicture(const QString& resource, const TextReplacements& replacements,
               QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<SharedSvg> svg_;
};

// A picture that acts as a button: hand cursor, no caption, a light shade while pressed.
class PictureButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(const QString& resource, QWidget* parent = nullptr);
    PictureButton(const QString& resource, const TextReplacements& replacements,
                  QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // A quiet mark that the button has something waiting for it: a warm tint and frame.
    void setMarked(bool marked);
    bool isMarked() const { return marked_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<SharedSvg> svg_;
    bool marked_ = false;
};

// Holds one picture at its own pixel size and shows it scaled to fit, proportions kept, centred.
// The picture is scaled once per size, not at every paint.
class PictureView final : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    // A picture of `size` given by `shown`, already scaled to fit the view, and by `whole`, which
    // makes the picture itself only when image() first asks for it.
    void setImage(QSize size, const QImage& shown, std::function<QImage()> whole);
    QImage image() const;
    // Where the picture is drawn inside the widget.
    QRect pictureRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QSize size_;
    mutable QImage image_;
    mutable std::function<QImage()> whole_;
    QImage fitted_;  // the picture as last drawn
};

// The status line of a screen: moving the mouse over a control with a hint writes the hint into
// the line; moving over a bare surface (a box, the window, a panel) empties it, while a control
// lying on that surface keeps the last hint.
class StatusHints final : public QObject {
    Q_OBJECT
public:
    explicit StatusHints(QObject* parent);
    // The label the hints go to; controls and surfaces may be added before it exists.
    void setLine(QLabel* line);
    void addHint(QWidget* widget, const QString& hint);
    void addBlanker(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Guarded: children of one window are deleted one by one while events still arrive.
    QPointer<QLabel> line_;
    QPointer<QWidget> window_;
    QHash<QWidget*, QString> hints_;
    QSet<QWidget*> blankers_;
    // Where the pointer rested when the window appeared: events there are not movement.
    QPoint resting_;
    bool pointerResting_ = false;
};

// Puts a top-level window, frame included, in the middle of a screen of the given size.
void centreOnScreen(QWidget* window, QSize screen);

// Escape, wherever the focus is (unless the focused control uses it, e.g. an open list), clicks
// the window's own close or cancel button, so it does exactly what that button does.
void escapeClicks(QWidget* window, QAbstractButton* button);

// A dialog that is left by its own buttons only: Escape and a close request from the window
// frame are both ignored.
void leaveByOwnButtonsOnly(QDialog* dialog);

// The picture of an SVG resource rendered on white at a pixel size (opaque, so it can be a JPEG).
QImage renderSvg(const QString& resource, QSize size);

// The yellow mark behind an input, a few pixels larger on every side: shown while the input has
// the focus, hidden otherwise.
class FocusMark final : public QWidget {
    Q_OBJECT
public:
    FocusMark(QWidget* input, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A text link: dark blue and underlined, orange while a mouse button is held on it or on one of
// its icons; a click (on the link or an icon) turns it dark blue and emits clicked().
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);
    // The icon acts exactly as the link itself.
    void addIcon(QWidget* icon);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setPressed(bool pressed);
};

inline const QColor kLinkColour{0x00, 0x00, 0x8B};
inline const QColor kLinkPressedColour{0xFF, 0xA5, 0x00};
