/*
 * Drives Qt Multimedia's default camera. start builds the camera, sink and capture session once,
 * and the sink's frame signal calls frameArrived on the delivering thread. frameArrived stores the
 * frame under frameLock_ and calls the handler under a read lock. setFrameHandler takes the write
 * lock, so it waits for a running handler to return.
 */
#include "QtCamera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

QtCamera::QtCamera() = default;

QtCamera::~QtCamera() {
    // Clearing the handler first waits out any call in progress, so no frame reaches the handler
    // once destruction has begun.
    setFrameHandler({});
    if (camera_) {
        camera_->stop();
    }
}

void QtCamera::start() {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    // Without a device, nothing is built or started.
    if (device.isNull()) {
        return;
    }
    // The pipeline is built once; later starts reuse it.
    if (!camera_) {
        camera_ = std::make_unique<QCamera>(device);
        sink_ = std::make_unique<QVideoSink>();
        session_ = std::make_unique<QMediaCaptureSession>();
        session_->setCamera(camera_.get());
        session_->setVideoSink(sink_.get());
        // Direct: the frame is announced on whichever thread the back end delivers it.
        QObject::connect(
            sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(),
            [this](const QVideoFrame& frame) { frameArrived(frame); }, Qt::DirectConnection);
    } else if (camera_->cameraDevice() != device && !camera_->isActive()) {
        // The device is swapped only while stopped; a running camera keeps its current device.
        camera_->setCameraDevice(device);
    }
    camera_->start();
}

void QtCamera::stop() {
    if (camera_) {
        camera_->stop();
    }
}

bool QtCamera::isActive() const {
    return camera_ && camera_->isActive();
}

void QtCamera::setFrameHandler(FrameHandler handler) {
    QWriteLocker lock(&handlerLock_);
    handler_ = std::move(handler);
}

QImage QtCamera::currentFrame() const {
    QVideoFrame frame;
    {
        QMutexLocker lock(&frameLock_);
        // Only the frame handle is copied under the mutex; the conversion to a picture runs
        // outside it, on the caller's thread.
        frame = frame_;
    }
    return frame.isValid() ? frame.toImage() : QImage();
}

void QtCamera::frameArrived(const QVideoFrame& frame) {
    // Stopping hands out an empty frame; it is no picture.
    if (!frame.isValid()) {
        return;
    }
    {
        QMutexLocker lock(&frameLock_);
        frame_ = frame;
    }
    // The read lock lets setFrameHandler's write lock wait until this call returns.
    QReadLocker lock(&handlerLock_);
    if (handler_) {
        handler_();
    }
}
