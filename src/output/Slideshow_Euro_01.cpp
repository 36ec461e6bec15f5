#include "Slideshow_Euro_01.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "Archivio.h"
#include "Art.h"
#include "Formats.h"
#include "Foto.h"
#include "Guard.h"
#include "RecordEditor.h"
#include "ScreenParts.h"
#include "Widgets.h"

namespace {

const QString kEmptyNotice = QStringLiteral("L'archivio non contiene nessuna scheda.");

}  // namespace

TfrmSlideshow_Euro_01::TfrmSlideshow_Euro_01(Platform& platform, RecordEditor& editor,
                                             QWidget* parent)
    : QDialog(parent), platform_(platform), editor_(editor) {
    setObjectName(QStringLiteral("frmSlideshow_Euro_01"));
    setWindowTitle(QStringLiteral(" Slide Show Monete"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Without a size of its own a window whose only content is a layout can open at 0 x 0 where
    // the window system does not maximise it; restored, it still holds the whole picture area.
    resize(platform.screenSize());
    setWindowState(Qt::WindowMaximized);
    setModal(true);
    applyFormatSettings();

    background_ = new GradientWindow(kSteelBlue, Qt::white, this);
    background_->setObjectName(QStringLiteral("bkgSlideshow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(background_);

    panContainer_ = new QWidget(background_);
    panContainer_->setObjectName(QStringLiteral("panContainer"));
    panContainer_->installEventFilter(this);
    imgFoto_ = new PictureView(panContainer_);
    imgFoto_->setObjectName(QStringLiteral("imgFoto"));
    connect(imgFoto_, &PictureView::clicked, this, &QDialog::close);
    background_->setPanel(panContainer_);

    imgBianco_ = new PictureView(background_);
    imgBianco_->setObjectName(QStringLiteral("imgBianco"));
    imgBianco_->setFixedSize(kWaitingSize);
    imgBianco_->setImage(renderSvg(art("slideshow_attesa"), kWaitingSize));
    imgBianco_->hide();

    lblPosizione_ = new QLabel(background_);
    lblPosizione_->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione_->hide();

    cmdAvanti_ = new QPushButton(background_);
    cmdAvanti_->setObjectName(QStringLiteral("cmdAvanti"));
    cmdAvanti_->hide();
    connect(cmdAvanti_, &QPushButton::clicked, this,
            guardedSlot(platform_, this, &TfrmSlideshow_Euro_01::cmdAvantiClick));

    Timer_ = new QTimer(this);
    Timer_->setObjectName(QStringLiteral("Timer"));
    Timer_->setInterval(kIntervalMs);
    connect(Timer_, &QTimer::timeout, this,
            guardedSlot(platform_, this, &TfrmSlideshow_Euro_01::TimerTimer));
}

void TfrmSlideshow_Euro_01::showEvent(QShowEvent* event) {
    // A window restored from the task bar is not a new show.
    if (!event->spontaneous()) {
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfrmSlideshow_Euro_01::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        Timer_->stop();
    }
    QDialog::hideEvent(event);
}

void TfrmSlideshow_Euro_01::FormShow() {
    const QSize screen = platform_.screenSize();
    const QSize area(screen.width() - 60, screen.height() - 90);
    panContainer_->setFixedSize(area);
    imgFoto_->setGeometry(QRect(QPoint(0, 0), area));
    background_->setPanel(panContainer_);
    imgFoto_->setImage(imgBianco_->image().copy());
    Timer_->start();
}

bool TfrmSlideshow_Euro_01::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panContainer_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSlideshow_Euro_01::TimerTimer() {
    cmdAvantiClick();
}

void TfrmSlideshow_Euro_01::cmdAvantiClick() {
    // A tick that comes while a notice of the show is open is dropped: the notice pauses the show.
    if (noticeOpen_) {
        return;
    }
    qint64 toShow = 0;
    bool empty = false;
    try {
        TArchivio catalogue;
        catalogue.Apri(editor_.catalogue().Percorso);
        if (lblPosizione_->text().isEmpty()) {
            lblPosizione_->setText(QStringLiteral("0"));
        }
        const qint64 shownLast = lblPosizione_->text().toLongLong();
        const qint64 count = catalogue.NumeroSchede();
        if (count == 0) {
            lblPosizione_->clear();
            catalogue.Chiudi();
            empty = true;
        } else if (shownLast < count) {
            // Only the record's turn matters; reading it proves the position is still there.
            catalogue.LeggiScheda(shownLast + 1);
            lblPosizione_->setText(QString::number(shownLast + 1));
            catalogue.Chiudi();
            toShow = shownLast + 1;
        } else if (shownLast == count) {
            // After the last record one step only rewinds; the last photo stays for it.
            lblPosizione_->setText(QStringLiteral("0"));
            catalogue.Chiudi();
        } else {
            catalogue.Chiudi();
        }
    } catch (const AccessError&) {
        // The step ends with the picture unchanged; the show goes on after the notice.
        showNotice(NoticeKind::Error, kAccessMessage);
        return;
    }
    if (empty) {
        Timer_->stop();
        showNotice(NoticeKind::Information, kEmptyNotice);
        close();
        return;
    }
    if (toShow > 0) {
        mostraFoto(toShow);
    }
}

void TfrmSlideshow_Euro_01::mostraFoto(qint64 position) {
    imgFoto_->setImage(LeggiFoto(platform_.programFolder(), editor_.catalogue().Nome, position,
                                 imgBianco_->image()));
}

void TfrmSlideshow_Euro_01::showNotice(NoticeKind kind, const QString& text) {
    const bool wasRunning = Timer_->isActive();
    Timer_->stop();
    noticeOpen_ = true;
    platform_.notice(this, kind, text);
    noticeOpen_ = false;
    // The next step comes a full interval after the notice is answered.
    if (wasRunning && isVisible()) {
        Timer_->start();
    }
}
