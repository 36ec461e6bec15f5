/*
 * Shows a photo in a maximised modal dialog over a gradient background. The photo sits in a panel
 * whose size is set from the screen size each time the dialog is shown. Either a left-button
 * release on the panel, caught by the event filter, or the picture's clicked signal accepts the
 * dialog.
 */
#include "Zoom.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include "Art.h"
#include "Platform.h"
#include "ScreenParts.h"
#include "Widgets.h"

TfrmZoom::TfrmZoom(Platform& platform, const QImage& photo, QWidget* parent)
    : QDialog(parent), platform_(platform) {
    setObjectName(QStringLiteral("frmZoom"));
    setWindowTitle(QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    // A size of its own for window systems that do not maximise.
    resize(platform.screenSize());
    setWindowState(Qt::WindowMaximized);
    setModal(true);

    background_ = new GradientWindow(kSteelBlue, Qt::white, this);
    background_->setObjectName(QStringLiteral("bkgZoom"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(background_);

    panel_ = new QWidget(background_);
    panel_->setObjectName(QStringLiteral("panFoto"));
    panel_->setCursor(Qt::PointingHandCursor);
    panel_->installEventFilter(this);
    picture_ = new PictureView(panel_);
    picture_->setObjectName(QStringLiteral("imgFoto"));
    picture_->setImage(photo.copy());
    connect(picture_, &PictureView::clicked, this, &QDialog::accept);
    background_->setPanel(panel_);
}

void TfrmZoom::showEvent(QShowEvent* event) {
    const QSize screen = platform_.screenSize();
    // Leaves 60 pixels of width and 90 of height around the panel; a 1920×1080 screen gives a
    // 1860×990 panel and picture.
    const QSize area(screen.width() - 60, screen.height() - 90);
    panel_->setFixedSize(area);
    picture_->setGeometry(QRect(QPoint(0, 0), area));
    // Handed to the background again after resizing, so it is placed with its new size.
    background_->setPanel(panel_);
    QDialog::showEvent(event);
}

bool TfrmZoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
