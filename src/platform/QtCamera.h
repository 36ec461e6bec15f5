#pragma once

#include <memory>

#include <QMutex>
#include <QReadWriteLock>
#include <QVideoFrame>

#include "Camera.h"

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// The platform's default video input through Qt Multimedia, at its default format. The Qt objects
// are made on the first start that finds a device, so a machine without a camera never builds a
// capture pipeline.
class QtCamera final : public Camera {
public:
    QtCamera();
    ~QtCamera() override;

    void start() override;
    void stop() override;
    bool isActive() const override;
    void setFrameHandler(FrameHandler handler) override;
    QImage currentFrame() const override;

private:
    void frameArrived(const QVideoFrame& frame);

    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QMediaCaptureSession> session_;
    mutable QMutex frameLock_;
    QVideoFrame frame_;
    QReadWriteLock handlerLock_;
    FrameHandler handler_;
};
