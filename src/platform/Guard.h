#pragma once

// No exception may cross Qt's event dispatch: every handler runs its work through guarded(),
// which shows anything unforeseen with the general error handler's Italian notice.

#include <exception>
#include <utility>

#include <QString>

class Platform;
class QWidget;

// The general handler's text for an error: the description our own errors carry, or an Italian
// sentence for the library's (never a bare "std::bad_alloc").
QString describeError(const std::exception_ptr& error);

// The general error handler: an error notice with OK alone.
void reportUnexpected(Platform& platform, QWidget* parent, const std::exception_ptr& error);

template <typename Work>
void guarded(Platform& platform, QWidget* parent, Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (...) {
        reportUnexpected(platform, parent, std::current_exception());
    }
}

// A slot that runs one of a screen's handlers guarded: for connecting clicks, keys and timers.
template <typename Screen>
auto guardedSlot(Platform& platform, Screen* screen, void (Screen::*handler)()) {
    return [&platform, screen, handler] {
        guarded(platform, screen, [screen, handler] { (screen->*handler)(); });
    };
}
