/*
 * Helpers that create named child widgets of a panel at a fixed geometry, so that each screen can
 * describe its layout one element per line. Pictures are looked up through art(), and addBox adds
 * a border only when it is given a valid colour.
 */
#include "ScreenParts.h"

#include "Art.h"
#include "Widgets.h"

Box* addBox(QWidget* panel, const char* name, QRect geometry, QColor fill, QColor border) {
    auto* box = new Box(fill, panel);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    // An invalid colour, such as a default-constructed QColor, leaves the box without a border.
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

PictureButton* addButton(QWidget* panel, const char* name, const char* picture, QRect geometry) {
    auto* button = new PictureButton(art(picture), panel);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

QFont verdana(int points, bool bold) {
    QFont font(QStringLiteral("Verdana"), points, bold ? QFont::Bold : QFont::Normal);
    // The sans-serif hint picks a similar face wherever Verdana is not installed.
    font.setStyleHint(QFont::SansSerif);
    return font;
}
