/*
 * Implements the scripted platform. Each call is appended to a public record list and answered
 * from its queue, front first, with a fixed fallback when the queue is empty. Also provides the
 * temporary program folder and onNextModal, a 10 ms poll timer parented to the application that
 * acts on the first visible modal window.
 */
#include "FakePlatform.h"

#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

FakePlatform::FakePlatform(QString programFolder) : folder(std::move(programFolder)) {}

NoticeButton FakePlatform::notice(QWidget*, NoticeKind kind, const QString& text,
                                  NoticeButtons buttons) {
    notices.append({kind, text, buttons});
    if (!answers.isEmpty()) {
        return answers.takeFirst();
    }
    // Buttons are tried in the order Ok, Yes, Cancel, No, whatever order they appear on screen.
    // Yes|No gives Yes, Cancel|No gives Cancel, and no offered button gives None.
    for (NoticeButton b :
         {NoticeButton::Ok, NoticeButton::Yes, NoticeButton::Cancel, NoticeButton::No}) {
        if (buttons & int(b)) {
            return b;
        }
    }
    return NoticeButton::None;
}

QString FakePlatform::openFileName(QWidget*, const FileDialogSpec& dialog) {
    openDialogs.append(dialog);
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString FakePlatform::saveFileName(QWidget*, const FileDialogSpec& dialog) {
    saveDialogs.append(dialog);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

QStringList FakePlatform::noticeTexts() const {
    QStringList texts;
    for (const RecordedNotice& n : notices) {
        texts << n.text;
    }
    return texts;
}

TestFolder::TestFolder() {
    // The directory and everything in it are deleted when the TestFolder is destroyed.
    dir_.setAutoRemove(true);
}

namespace {

// activeModalWidget() can stay empty on the offscreen platform, so look at the windows too.
QWidget* visibleModal() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        return modal;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isModal() && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

void onNextModal(std::function<void(QWidget*)> action, int timeoutMs) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    // Shared so that every copy of the lambda sees the same running clock.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, clock, timeoutMs]() {
        QWidget* modal = visibleModal();
        // Polling stops on the first modal found or after timeoutMs, so the action runs at most
        // once. A timeout only stops polling.
        if (modal || clock->elapsed() > timeoutMs) {
            poll->stop();
            // deleteLater because this runs inside the timer's own timeout signal.
            poll->deleteLater();
        }
        if (modal) {
            QPointer<QWidget> window(modal);
            action(modal);
            // A check that failed inside the action must not leave the test blocked in exec().
            if (window && window->isVisible()) {
                window->close();
            }
        }
    });
    poll->start();
}
