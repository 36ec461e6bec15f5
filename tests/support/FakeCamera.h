#pragma once

// A camera for tests: a worker thread hands out QImages one after the other, each written as the
// current frame and then announced, as a capture service does. It counts how its frames were
// copied, so a test can tell whether a screen took each frame on the application's thread while
// the worker waited.

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

#include <QImage>
#include <QList>

#include "Camera.h"

class FakeCamera final : public Camera {
public:
    FakeCamera() = default;
    // Waits for the workers: destroy the screen that holds the camera first.
    ~FakeCamera() override;

    void start() override;
    void stop() override;
    bool isActive() const override { return active_; }
    void setFrameHandler(FrameHandler handler) override;
    QImage currentFrame() const override;

    // Starts a worker that announces the frames in order, and returns at once. Frames go out
    // whether the camera is on or off, like one still in flight when it stops.
    void deliver(QList<QImage> frames);
    // Every frame handed to deliver() has been announced and its announcement has returned.
    bool idle() const { return pending_ == 0; }

    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    // Copies made by currentFrame(): in all, on a thread other than the application's, while
    // no announcement was in progress (so a worker may have been writing its next frame), and
    // the most made at the same moment.
    mutable std::atomic<int> copies{0};
    mutable std::atomic<int> copiesOffUiThread{0};
    mutable std::atomic<int> copiesBetweenFrames{0};
    mutable std::atomic<int> mostCopiesAtOnce{0};

private:
    void run(QList<QImage> frames);

    std::atomic<bool> active_{false};
    std::atomic<int> pending_{0};
    std::atomic<int> announcing_{0};
    mutable std::atomic<int> copying_{0};
    mutable std::mutex frameLock_;
    QImage frame_;
    std::shared_mutex handlerLock_;
    FrameHandler handler_;
    std::vector<std::thread> workers_;
};
