#pragma once

// What the login and change-password screens share: a fixed window without title-bar buttons,
// centred on the screen, and masked inputs with their focus marks.

#include <QRect>
#include <QSize>

class GradientWindow;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

// Fixes the window's client size and caption, leaves only the title in its title bar, and returns
// the fixed panel kept centred in it (named panContainer).
QWidget* setUpAccessWindow(GradientWindow* window, const QString& caption, QSize client,
                           QSize panel);

QLabel* makeLabel(QWidget* panel, const char* name, const QString& text, QPoint at);

// A masked input in Verdana 14 bold, with its yellow focus mark behind it.
QLineEdit* makePasswordInput(QWidget* panel, const char* name, const char* markName,
                             QRect geometry);
