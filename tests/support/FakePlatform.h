#pragma once

// Test support: a scripted Platform that records every notice, dialog and shell-open and answers
// from queues, a throw-away program folder, and a helper to act on the next modal window.

#include <functional>

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include "Platform.h"

struct RecordedNotice {
    NoticeKind kind;
    QString text;
    NoticeButtons buttons;
};

class FakePlatform final : public Platform {
public:
    explicit FakePlatform(QString programFolder);

    using Platform::notice;
    NoticeButton notice(QWidget* parent, NoticeKind kind, const QString& text,
                        NoticeButtons buttons) override;
    QString openFileName(QWidget* parent, const FileDialogSpec& dialog) override;
    QString saveFileName(QWidget* parent, const FileDialogSpec& dialog) override;
    void shellOpen(const QString& command) override { opened << command; }
    QDateTime now() const override { return clock; }
    QSize screenSize() const override { return screen; }
    QSize availableSize() const override { return available; }
    QString programFolder() const override { return folder; }
    Camera* camera() override { return fakeCamera; }
    Printing* printing() override { return fakePrinting; }

    // Answers for the next notices, in order; when empty the first offered button is pressed.
    QList<NoticeButton> answers;
    // Paths returned by the next dialogs, in order; when empty the dialog is cancelled.
    QStringList openAnswers;
    QStringList saveAnswers;

    QList<RecordedNotice> notices;
    QList<FileDialogSpec> openDialogs;
    QList<FileDialogSpec> saveDialogs;
    QStringList opened;
    QDateTime clock{QDate(2026, 3, 14), QTime(9, 26, 53)};
    QSize screen{1920, 1080};
    QSize available{1920, 1040};  // below a task bar
    QString folder;
    Camera* fakeCamera = nullptr;  // none: no camera service
    // None: no printing service.
    Printing* fakePrinting = nullptr;

    QStringList noticeTexts() const;
};

// A fresh program folder; path() ends with '/'.
class TestFolder final {
public:
    TestFolder();
    QString path() const { return dir_.path() + QLatin1Char('/'); }
    QString file(const QString& name) const { return path() + name; }

private:
    QTemporaryDir dir_;
};

// Runs action on the next modal widget that appears (polling from the event loop), so a test can
// drive a dialog that exec() is blocking on. The window is closed afterwards if still open.
void onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);
