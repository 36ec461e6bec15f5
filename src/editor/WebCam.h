#pragma once

// The webcam screen: the camera's live picture, one frame frozen on demand, saved to a picture
// file or put into the editor's photo area. Frames arrive on the camera's own thread; each one
// is handed to the user-interface thread while that thread waits, so the live picture is only
// ever touched here and one frame at a time.

#include <QDialog>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include "RecordEditor.h"

class Camera;
class Platform;
class PictureView;
class QPushButton;

class TfrmWebCam final : public QDialog {
    Q_OBJECT
public:
    TfrmWebCam(Platform& platform, RecordEditor& editor, QWidget* parent = nullptr);
    ~TfrmWebCam() override;

    // The editor's word "euro_01" lets the screen write into it.
    void setModalita(const QString& modalita) { modalita_ = modalita; }
    QString modalita() const { return modalita_; }

    // Handlers, also driven by tests.
    void btnAccendiClick();
    void btnSpegniClick();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void btnCloseClick();

    // Leaving the screen in any way turns the camera off.
    void done(int result) override;

protected:
private:
    // On the capture thread: hands the frame over and waits until it has been taken.
    void camCameraFrameReady();
    // On the user-interface thread: copies the frame into the live picture while the camera is on.
    void takeFrame();
    // The live picture := a copy of the camera's frame, while the camera is on; state_ is held.
    void copyFrame();
    void cameraOff();
    QPushButton* makeButton(QWidget* panel, const char* name, const QString& text, QRect geometry,
                            void (TfrmWebCam::*handler)());

    Platform& platform_;
    RecordEditor& editor_;
    Camera* camCamera_;
    QString modalita_;
    PictureView* imgCamera_ = nullptr;
    PictureView* imgTarget_ = nullptr;
    PictureView* imgBianco_ = nullptr;

    QMutex handoverGate_;  // one hand-over at a time, whichever thread announces
    QMutex state_;         // guards the two flags below
    QWaitCondition frameTaken_;
    bool cameraOn_ = false;
    bool framePending_ = false;
};
