#pragma once

// Everything that talks to the person or the desktop: notices, file dialogs, the shell, the
// clock, the screen, the program folder, the camera and the printers. Screens receive one
// Platform and call nothing of these Qt services directly, so tests can hand in a scripted fake.

#include <QDateTime>
#include <QSize>
#include <QString>

class Camera;
class Printing;
class QWidget;

enum class NoticeKind { Warning, Error, Information, Question, Plain };

enum class NoticeButton { None = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8 };
using NoticeButtons = int;  // an OR of NoticeButton values

// A file dialog as the screens describe it. The filter uses pairs separated by '|':
// "label|patterns|label|patterns", patterns separated by ';'.
struct FileDialogSpec {
    QString title;
    QString filter;
    QString fileName;  // proposed name, may be empty
    bool confirmOverwrite = true;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Shows a modal notice with its exact text and returns the button pressed.
    virtual NoticeButton notice(QWidget* parent, NoticeKind kind, const QString& text,
                                NoticeButtons buttons) = 0;
    // Empty when the person cancels.
    virtual QString openFileName(QWidget* parent, const FileDialogSpec& dialog) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogSpec& dialog) = 0;
    // Hands a path, a web address or a mailto: address to the desktop; the outcome is not known.
    virtual void shellOpen(const QString& command) = 0;
    virtual QDateTime now() const = 0;
    virtual QSize screenSize() const = 0;
    // The part of the screen that windows may use (without task bars and docks).
    virtual QSize availableSize() const { return screenSize(); }
    // Always ends with a path separator.
    virtual QString programFolder() const = 0;
    // The default capture device; null where there is no camera service.
    virtual Camera* camera() { return nullptr; }
    // Printers and the print dialog; null where there is no printing service.
    virtual Printing* printing() { return nullptr; }

    // The usual button sets: warnings, errors and information show OK and Cancel,
    // questions Yes and No, plain notices OK alone.
    static NoticeButtons defaultButtons(NoticeKind kind);
    NoticeButton notice(QWidget* parent, NoticeKind kind, const QString& text) {
        return notice(parent, kind, text, defaultButtons(kind));
    }
};
