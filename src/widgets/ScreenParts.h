#pragma once

// The pieces the screens are laid out from, each placed on its parent at its position and
// carrying its control name, and the colours and font several screens share.

#include <QColor>
#include <QFont>
#include <QRect>

class Box;
class PictureButton;
class SvgPicture;
class QLabel;
class QString;
class QWidget;

inline const QColor kScreenTop(0x42, 0x7A, 0xA8);
inline const QColor kSteelBlue(0x46, 0x82, 0xB4);
inline const QColor kBlanchedAlmond(0xFF, 0xEB, 0xCD);

Box* addBox(QWidget* panel, const char* name, QRect geometry, QColor fill,
            QColor border = QColor());
SvgPicture* addPicture(QWidget* panel, const char* name, const char* picture, QRect geometry);
// A label centred vertically in its box, in the font and colour given.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                 const QFont& font, QColor colour, Qt::Alignment alignment = Qt::AlignLeft);
PictureButton* addButton(QWidget* panel, const char* name, const char* picture, QRect geometry);
QFont verdana(int points, bool bold = false);
