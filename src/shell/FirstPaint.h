#pragma once

// Start-up timing: once a window has painted for the first time, print "painted" on stdout and
// quit. bench_startup starts the program and an empty window with this and times both.

#include <cstdio>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

inline void quitAfterFirstPaint(QWidget* window) {
    class Watch final : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !seen_) {
                seen_ = true;
                // Queued: the paint this event starts, children included, is done by then.
                QTimer::singleShot(0, [] {
                    std::puts("painted");
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            }
            return false;
        }

    private:
        bool seen_ = false;
    };
    window->installEventFilter(new Watch(window));
}
