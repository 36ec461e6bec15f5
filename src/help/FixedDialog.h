#pragma once

#include <QColor>
#include <QSize>

class QDialog;
class QWidget;

// Gives a dialog a fixed client size, a title bar without buttons and a vertical gradient, and
// returns the fixed panel kept in its centre, on which the controls are laid out. Where the
// client area does not fit the available screen area the window is made smaller and the panel,
// with its size and layout, scrolls in it.
QWidget* setUpFixedDialog(QDialog* dialog, QSize client, QSize panel, QColor top, QColor bottom,
                          QSize available);
