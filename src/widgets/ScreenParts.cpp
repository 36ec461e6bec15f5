/*
 * Each helper creates its widget with the given parent, so the parent deletes it. It gives the
 * widget a Latin-1 object name and a fixed geometry in the parent's coordinates, and returns the
 * pointer for further setup. Pictures and buttons take their artwork from art().
 */
#include "ScreenParts.h"

#include <QLabel>

#include "Art.h"
#include "Widgets.h"

Box* addBox(QWidget* panel, const char* name, QRect geometry, QColor fill, QColor border) {
    auto* box = new Box(fill, panel);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    // The default QColor() is invalid, so callers that leave out the border get none.
    if (border.isValid()) {
        box->setBorder(border);
    }
    return box;
}

SvgPicture* addPicture(QWidget* panel, const char* name, const char* picture, QRect geometry) {
    auto* svg = new SvgPicture(art(picture), panel);
    svg->setObjectName(QLatin1String(name));
    svg->setGeometry(geometry);
    return svg;
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                 const QFont& font, QColor colour, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    // Vertical centring is always added to whatever horizontal alignment is passed in.
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette colours = label->palette();
    // The colour goes into the label's own palette as WindowText, the role QLabel draws its text
    // with.
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

PictureButton* addButton(QWidget* panel, const char* name, const char* picture, QRect geometry) {
    auto* button = new PictureButton(art(picture), panel);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

QFont verdana(int points, bool bold) {
    QFont font(QStringLiteral("Verdana"), points, bold ? QFont::Bold : QFont::Normal);
    // Where Verdana is not installed, Qt falls back to a sans-serif face.
    font.setStyleHint(QFont::SansSerif);
    return font;
}
