#pragma once

#include <memory>

#include <QApplication>

#include "Camera.h"
#include "Platform.h"
#include "Printing.h"

// The real Platform: Qt's message boxes, file dialogs, desktop services and screen.
class QtPlatform final : public Platform {
public:
    using Platform::notice;
    NoticeButton notice(QWidget* parent, NoticeKind kind, const QString& text,
                        NoticeButtons buttons) override;
    QString openFileName(QWidget* parent, const FileDialogSpec& dialog) override;
    QString saveFileName(QWidget* parent, const FileDialogSpec& dialog) override;
    void shellOpen(const QString& command) override;
    QDateTime now() const override;
    QSize screenSize() const override;
    QSize availableSize() const override;
    QString programFolder() const override;
    Camera* camera() override;
    Printing* printing() override;

private:
    std::unique_ptr<Camera> camera_;  // made on first use
    std::unique_ptr<Printing> printing_;
    // Where the next file dialog opens: the user's documents at first, then the folder of
    // the last file chosen, as desktop programs do.
    QString dialogFolder_;

    QString dialogStart(const QString& proposed);
    QString remember(const QString& chosen);
};

// Notice text as a message box shows it: each "\n\r" or "\r\n" pair is one line break.
QString displayText(const QString& text);
// "label|a;b|label|c" -> "label (a b);;label (c)", the form Qt's file dialogs read.
QString qtFileFilter(const QString& filter);
// The extension a save dialog adds to a name typed without one: that of the filter's first
// pattern when it names one ("*.jpg" -> "jpg"), else none.
QString defaultSuffix(const QString& filter);

// The application object with the general error handler: an exception that no screen
// handler caught is shown to the person with its own description instead of ending the program.
class Applicazione final : public QApplication {
public:
    Applicazione(int& argc, char** argv);
    void setPlatform(Platform* platform) { platform_ = platform; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Platform* platform_ = nullptr;
};

// Loads Qt's own Italian texts (dialog buttons, file dialogs) into the application.
void installItalianTranslations(QCoreApplication& app);
