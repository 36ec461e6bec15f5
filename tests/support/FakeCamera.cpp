/*
 * Implements the test camera. deliver() starts one std::thread per batch; for each frame it writes
 * the frame under frameLock_, then calls the handler under a shared lock. currentFrame() copies
 * under the same mutex and tallies where and when copies happen. The destructor joins every
 * worker.
 */
#include "FakeCamera.h"

#include <QCoreApplication>
#include <QThread>

FakeCamera::~FakeCamera() {
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void FakeCamera::start() {
    ++starts;
    active_ = true;
}

void FakeCamera::stop() {
    ++stops;
    active_ = false;
}

void FakeCamera::setFrameHandler(FrameHandler handler) {
    std::unique_lock lock(handlerLock_);
    handler_ = std::move(handler);
}

QImage FakeCamera::currentFrame() const {
    ++copies;
    // A copy made inside the handler runs on the worker and counts here.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        ++copiesOffUiThread;
    }
    if (announcing_ == 0) {
        ++copiesBetweenFrames;
    }
    // Raises mostCopiesAtOnce to atOnce by compare-exchange. On failure most is reloaded; if
    // another thread already stored 3 while atOnce is 2, the loop stops.
    const int atOnce = ++copying_;
    int most = mostCopiesAtOnce;
    while (atOnce > most && !mostCopiesAtOnce.compare_exchange_weak(most, atOnce)) {
    }
    QImage copy;
    {
        std::lock_guard lock(frameLock_);
        copy = frame_.copy();
    }
    // A copy that takes a while, so that two copies at once would overlap.
    QThread::msleep(2);
    --copying_;
    return copy;
}

void FakeCamera::deliver(QList<QImage> frames) {
    // Counted before the thread starts, so idle() is false at once.
    pending_ += static_cast<int>(frames.size());
    workers_.emplace_back(&FakeCamera::run, this, std::move(frames));
}

void FakeCamera::run(QList<QImage> frames) {
    for (const QImage& frame : frames) {
        {
            std::lock_guard lock(frameLock_);
            frame_ = frame;
        }
        // Nonzero only from after the write until the handler returns. A copy made while it is
        // zero may overlap the next write.
        ++announcing_;
        {
            std::shared_lock lock(handlerLock_);
            if (handler_) {
                handler_();
            }
        }
        --announcing_;
        --pending_;
    }
}
