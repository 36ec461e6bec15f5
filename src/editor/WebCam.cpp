/*
 * Builds the fixed-size webcam dialog and runs its camera life cycle. Frames announced by the
 * camera reach camCameraFrameReady. From another thread they are queued to takeFrame on the
 * dialog's thread while the announcer blocks on frameTaken_; from the dialog's thread they are
 * copied at once. Both paths end in copyFrame with state_ held. btnAccendiClick sets cameraOn_
 * before starting the camera, and cameraOff clears it, wakes any waiter and then stops the camera;
 * done() and the destructor both call cameraOff. Capture freezes a copy of the live picture, which
 * can then be saved to disk or handed to the editor.
 */
#include "WebCam.h"

#include <QPushButton>
#include <QThread>

#include "Art.h"
#include "Camera.h"
#include "FixedDialog.h"
#include "Foto.h"
#include "Guard.h"
#include "PhotoDialog.h"
#include "Platform.h"
#include "ScreenParts.h"
#include "Widgets.h"

namespace {

const QString kModeWord = QStringLiteral("euro_01");
const QColor kBackgroundTop(0x4F, 0x73, 0x97);
const QColor kPanelFill(0xE6, 0xEC, 0xF2);
const QColor kPanelBorder(0x2E, 0x4A, 0x66);
constexpr QSize kClient(807, 405);
constexpr QSize kPicture(366, 274);

}  // namespace

TfrmWebCam::TfrmWebCam(Platform& platform, RecordEditor& editor, QWidget* parent)
    : QDialog(parent), platform_(platform), editor_(editor), camCamera_(platform.camera()) {
    setObjectName(QStringLiteral("frmWebCam"));
    leaveByOwnButtonsOnly(this);
    setWindowTitle(QStringLiteral(" Cattura foto con webcam"));
    QWidget* panel = setUpFixedDialog(this, kClient, kClient, kBackgroundTop, Qt::white,
                                      platform_.availableSize());

    // Each row builds one framed picture: a Box at x, 12 sized 382×290, and inside it at 8,8 a
    // PictureView of kPicture size showing the placeholder art. The view pointer is written back
    // through the view field, so imgCamera_ and imgTarget_ are set only once this loop has run.
    const struct {
        const char* panel;
        const char* picture;
        int x;
        PictureView** view;
        const char* placeholder;
    } pictures[] = {
        {"panCamera", "imgCamera", 14, &imgCamera_, "webcam_live"},
        {"panTarget", "imgTarget", 411, &imgTarget_, "webcam_foto"},
    };
    for (const auto& p : pictures) {
        auto* box = new Box(kPanelFill, panel);
        box->setObjectName(QLatin1String(p.panel));
        box->setBorder(kPanelBorder);
        box->setGeometry(p.x, 12, 382, 290);
        auto* view = new PictureView(box);
        view->setObjectName(QLatin1String(p.picture));
        view->setGeometry(QRect(QPoint(8, 8), kPicture));
        view->setImage(renderSvg(art(p.placeholder), kPicture));
        *p.view = view;
    }
    // A hidden, all-white picture the same size as the others; a failed save copies its image into
    // the target, which clears the frozen frame.
    QImage blank(kPicture, QImage::Format_RGB32);
    blank.fill(Qt::white);
    imgBianco_ = new PictureView(panel);
    imgBianco_->setObjectName(QStringLiteral("imgBianco"));
    imgBianco_->setGeometry(QRect(QPoint(422, 20), kPicture));
    imgBianco_->setImage(blank);
    imgBianco_->hide();

    QPushButton* btnAccendi = makeButton(panel, "btnAccendi", QStringLiteral("Accendi webcam"),
                                         {14, 312, 382, 34}, &TfrmWebCam::btnAccendiClick);
    QPushButton* btnSpegni = makeButton(panel, "btnSpegni", QStringLiteral("Spegni webcam"),
                                        {14, 354, 382, 34}, &TfrmWebCam::btnSpegniClick);
    QPushButton* btnCattura = makeButton(panel, "btnCattura", QStringLiteral("Cattura foto"),
                                         {411, 312, 188, 34}, &TfrmWebCam::btnCatturaClick);
    QPushButton* btnSalva =
        makeButton(panel, "btnSalvaFotogramma", QStringLiteral("Salva foto su disco"),
                   {605, 312, 188, 34}, &TfrmWebCam::btnSalvaFotogrammaClick);
    QPushButton* btnImporta =
        makeButton(panel, "btnImportaFoto", QStringLiteral("Importa foto in scheda"),
                   {411, 354, 188, 34}, &TfrmWebCam::btnImportaFotoClick);
    QPushButton* btnClose = makeButton(panel, "btnClose", QStringLiteral("Annulla"),
                                       {605, 354, 188, 34}, &TfrmWebCam::btnCloseClick);
    setTabOrder(btnAccendi, btnCattura);
    setTabOrder(btnCattura, btnSalva);
    setTabOrder(btnSalva, btnSpegni);
    setTabOrder(btnSpegni, btnImporta);
    setTabOrder(btnImporta, btnClose);
    btnAccendi->setFocus(Qt::OtherFocusReason);

    // Without a camera no handler is installed, so switching on only sets the flag and the live
    // picture keeps its placeholder.
    if (camCamera_) {
        camCamera_->setFrameHandler([this] { camCameraFrameReady(); });
    }
}

TfrmWebCam::~TfrmWebCam() {
    cameraOff();
    if (camCamera_) {
        // Waits for an announcement still running; cameraOff() has released it.
        camCamera_->setFrameHandler({});
    }
}

QPushButton* TfrmWebCam::makeButton(QWidget* panel, const char* name, const QString& text,
                                    QRect geometry, void (TfrmWebCam::*handler)()) {
    auto* button = new QPushButton(text, panel);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFont(verdana(10, true));
    // Without auto-default, Enter does not press whichever button has focus.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void TfrmWebCam::camCameraFrameReady() {
    if (QThread::currentThread() == thread()) {
        // A back end that announces on this thread already hands the frame over.
        QMutexLocker lock(&state_);
        copyFrame();
        return;
    }
    // handoverGate_ is taken before state_, so a second announcing thread waits here rather than
    // overwriting framePending_ while a hand-over is still in progress.
    QMutexLocker gate(&handoverGate_);
    QMutexLocker lock(&state_);
    if (!cameraOn_) {
        return;
    }
    framePending_ = true;
    QMetaObject::invokeMethod(this, &TfrmWebCam::takeFrame, Qt::QueuedConnection);
    // Turning the camera off releases the wait, so stopping never waits on a waiting thread.
    while (framePending_ && cameraOn_) {
        // wait() releases state_ while blocked, which lets takeFrame on the dialog's thread lock
        // it and clear framePending_.
        frameTaken_.wait(&state_);
    }
    // Reached either after takeFrame or after cameraOff woke the wait with the frame still
    // pending. Clearing the flag in that second case makes the queued takeFrame that arrives later
    // return at once.
    framePending_ = false;
}

void TfrmWebCam::takeFrame() {
    QMutexLocker lock(&state_);
    // A call left over from a hand-over that turning the camera off released has nothing to take.
    if (!framePending_) {
        return;
    }
    copyFrame();
    framePending_ = false;
    frameTaken_.wakeAll();
}

void TfrmWebCam::copyFrame() {
    // A frame that arrives after cameraOff, or a null image, leaves the live picture as it was.
    if (!cameraOn_ || !camCamera_) {
        return;
    }
    const QImage frame = camCamera_->currentFrame();
    if (!frame.isNull()) {
        imgCamera_->setImage(frame);
    }
}

void TfrmWebCam::cameraOff() {
    {
        QMutexLocker lock(&state_);
        // A second call, as when a button handler and then done() both turn the camera off,
        // returns here, so stop() runs only once.
        if (!cameraOn_) {
            return;
        }
        cameraOn_ = false;
        frameTaken_.wakeAll();
    }
    // stop() runs after state_ has been released, so a frame handler woken above can reacquire
    // state_ and return.
    if (camCamera_) {
        camCamera_->stop();
    }
}

void TfrmWebCam::btnAccendiClick() {
    {
        QMutexLocker lock(&state_);
        if (cameraOn_) {
            return;
        }
        // The flag is set before start(), so frames announced as soon as the camera starts are not
        // dropped by the cameraOn_ check.
        cameraOn_ = true;
    }
    if (camCamera_) {
        camCamera_->start();
    }
}

void TfrmWebCam::btnSpegniClick() {
    cameraOff();
}

void TfrmWebCam::btnCatturaClick() {
    // copy() detaches the frozen frame from the live picture's image data, so later frames leave
    // it unchanged.
    imgTarget_->setImage(imgCamera_->image().copy());
}

void TfrmWebCam::btnSalvaFotogrammaClick() {
    guarded(platform_, this, [this] {
        const QString path = askJpegFileName(platform_, this);
        // An empty name ends the handler without writing anything.
        if (path.isEmpty()) {
            return;
        }
        // The extension names the format; one that names none fails like a failed write, which
        // shows the blank picture and no notice.
        if (!writePicture(imgTarget_->image(), path)) {
            imgTarget_->setImage(imgBianco_->image().copy());
        }
    });
}

void TfrmWebCam::btnImportaFotoClick() {
    // The camera is turned off first, even when the mode check below rejects the import; in that
    // case the dialog stays open with the camera stopped.
    cameraOff();
    // Surrounding whitespace is ignored but case is not, so only the exact word lets the photo
    // reach the editor.
    if (modalita_.trimmed() != kModeWord) {
        return;
    }
    editor_.setPhoto(imgTarget_->image().copy());
    accept();
}

void TfrmWebCam::btnCloseClick() {
    cameraOff();
    reject();
}

void TfrmWebCam::done(int result) {
    // accept() and reject() both end in done(), so the import and close buttons pass through here
    // as well; cameraOff's early return makes the repeated call harmless.
    cameraOff();
    QDialog::done(result);
}
