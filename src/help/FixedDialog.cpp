/*
 * Shapes a dialog into a fixed-size modal window with a gradient background and returns its
 * centred content panel.
 */
#include "FixedDialog.h"

#include <QDialog>
#include <QVBoxLayout>

#include "Widgets.h"

namespace {

// Room for the title bar and the borders, which are not known before the window is shown.
const QSize kFrameAllowance(16, 40);

}  // namespace

QWidget* setUpFixedDialog(QDialog* dialog, QSize client, QSize panelSize, QColor top, QColor bottom,
                          QSize available) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // If available is smaller than the allowance, room is invalid and the client size is used
    // unchanged. Otherwise each side is capped: 807×405 with 800×600 available gives a room of
    // 784×560 and a fixed size of 784×405.
    const QSize room = available - kFrameAllowance;
    dialog->setFixedSize(room.isValid() ? client.boundedTo(room) : client);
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
