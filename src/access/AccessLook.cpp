/*
 * Builds the parts both access screens share. setUpAccessWindow sets up a GradientWindow and
 * returns its fixed panel. makeLabel and makePasswordInput then create children of that panel at
 * fixed pixel positions, so callers set up the window first and place every widget on the returned
 * panel.
 */
#include "AccessLook.h"

#include <QLabel>
#include <QLineEdit>

#include "Widgets.h"

QWidget* setUpAccessWindow(GradientWindow* window, const QString& caption, QSize client,
                           QSize panelSize) {
    // CustomizeWindowHint turns off the default decorations, and WindowTitleHint alone puts back
    // only the title.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setWindowTitle(caption);
    window->setFixedSize(client);
    auto* panel = new QWidget(window);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setFixedSize(panelSize);
    window->setPanel(panel);
    return panel;
}

QLabel* makeLabel(QWidget* panel, const char* name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    // The style hint lets Qt fall back to a sans-serif font where Verdana is not installed.
    QFont font(QStringLiteral("Verdana"), 9);
    font.setStyleHint(QFont::SansSerif);
    label->setFont(font);
    label->move(at);
    // Only a position is given, so the label takes its size from its text and font.
    label->adjustSize();
    return label;
}

QLineEdit* makePasswordInput(QWidget* panel, const char* name, const char* markName,
                             QRect geometry) {
    auto* input = new QLineEdit(panel);
    input->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Verdana"), 14, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    input->setFont(font);
    input->setEchoMode(QLineEdit::Password);
    // The style's big dot is cut off by the 22-pixel box at this size; a bullet fits.
    input->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
    input->setGeometry(geometry);
    auto* mark = new FocusMark(input, panel);
    mark->setObjectName(QLatin1String(markName));
    return input;
}
