#pragma once

#include <functional>

#include <QImage>

// The capture device the webcam screen drives: switched on and off from the user-interface
// thread, it announces every new frame on a thread of its own capture service, and the frame just
// announced can be copied into a picture. Without a device, starting it does nothing.
class Camera {
public:
    using FrameHandler = std::function<void()>;

    virtual ~Camera() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // Called on the capture thread once per new frame. Setting a handler (or an empty one) waits
    // for a call in progress to return, so after it the old handler is never called again.
    virtual void setFrameHandler(FrameHandler handler) = 0;
    // A copy of the frame last announced, at its own pixel size; null before the first.
    virtual QImage currentFrame() const = 0;
};
