#include "FixedDialog.h"

#include <QDialog>
#include <QVBoxLayout>

#include "Widgets.h"

QWidget* setUpFixedDialog(QDialog* dialog, QSize client, QSize panelSize, QColor top,
                          QColor bottom) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setFixedSize(client);
    dialog->setModal(true);
    auto* background = new GradientWindow(top, bottom, dialog);
    background->setObjectName(QStringLiteral("bkgSfondo"));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(background);
    auto* panel = new QWidget(background);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setFixedSize(panelSize);
    background->setPanel(panel);
    return panel;
}
