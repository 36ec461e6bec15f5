/*
 * Implements Platform with Qt widgets. Notices go through QMessageBox with Italian captions and
 * mapped buttons. File dialogs open in a remembered folder and convert the '|' filter to Qt's
 * form. Desktop opening goes through desktopUrl, and the camera and printing services are made
 * lazily and owned here. Applicazione wraps event dispatch so that an escaping exception becomes
 * the general error notice.
 */
#include "QtPlatform.h"

#include <exception>

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

#include "Guard.h"
#include "OpenURL.h"
#include "QtCamera.h"
#include "QtPrinting.h"

namespace {

QString captionFor(NoticeKind kind) {
    switch (kind) {
        case NoticeKind::Warning:
            return QStringLiteral("Attenzione");
        case NoticeKind::Error:
            return QStringLiteral("Errore");
        case NoticeKind::Information:
            return QStringLiteral("Informazione");
        case NoticeKind::Question:
            return QStringLiteral("Conferma");
        case NoticeKind::Plain:
            break;
    }
    // Plain, and any value outside the enum, falls through to the program's own caption.
    return QStringLiteral("Vantorio");
}

QMessageBox::Icon iconFor(NoticeKind kind) {
    switch (kind) {
        case NoticeKind::Warning:
            return QMessageBox::Warning;
        case NoticeKind::Error:
            return QMessageBox::Critical;
        case NoticeKind::Information:
            return QMessageBox::Information;
        case NoticeKind::Question:
            return QMessageBox::Question;
        case NoticeKind::Plain:
            break;
    }
    // Plain notices show no icon.
    return QMessageBox::NoIcon;
}

}  // namespace

// Example: "a\r\n\r\nb" becomes "a\n\nb", a blank line between a and b.
QString displayText(const QString& text) {
    // One pass, so a CR left over from one pair is never joined to the next line break.
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A pair must be one CR and one LF, so "\n\n" or "\r\r" stays two breaks.
        const bool pair = (c == u'\n' || c == u'\r') && i + 1 < text.size() &&
                          (text[i + 1] == u'\n' || text[i + 1] == u'\r') && text[i + 1] != c;
        shown.append(pair ? QChar(u'\n') : c);
        i += pair ? 1 : 0;
    }
    return shown;
}

// Example: "Immagini (*.jpg)|*.jpg;*.png" becomes "Immagini (*.jpg *.png)". A trailing label with
// no patterns is dropped.
QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const qsizetype bracket = label.indexOf(QLatin1Char('('));
        // A bracket already in the label is cut off so Qt's own bracket is not doubled; a bracket
        // at position 0 is kept.
        if (bracket > 0) {
            label = label.left(bracket).trimmed();
        }
        // Skipping empty parts means "*.a;;" adds no blank pattern.
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
        }
        entries << QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

NoticeButton QtPlatform::notice(QWidget* parent, NoticeKind kind, const QString& text,
                                NoticeButtons buttons) {
    // The box starts with no buttons; only the requested ones are added, in the order OK, Cancel,
    // Yes, No.
    QMessageBox box(iconFor(kind), captionFor(kind), displayText(text), QMessageBox::NoButton,
                    parent);
    const std::pair<NoticeButton, QMessageBox::StandardButton> map[] = {
        {NoticeButton::Ok, QMessageBox::Ok},
        {NoticeButton::Cancel, QMessageBox::Cancel},
        {NoticeButton::Yes, QMessageBox::Yes},
        {NoticeButton::No, QMessageBox::No},
    };
    for (const auto& [ours, qt] : map) {
        if (buttons & int(ours)) {
            box.addButton(qt);
        }
    }
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [ours, qt] : map) {
        if (pressed == qt) {
            return ours;
        }
    }
    // A result that is none of the four maps to None.
    return NoticeButton::None;
}

QString QtPlatform::dialogStart(const QString& proposed) {
    // An absolute proposed name is used as it stands.
    if (!proposed.isEmpty() && QDir::isAbsolutePath(proposed)) {
        return proposed;
    }
    if (dialogFolder_.isEmpty()) {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The first dialog opens in the user's Documents folder, or in the home folder when that
        // is not a directory.
        dialogFolder_ = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    // A relative proposed name such as "scheda.pdf" is joined to the remembered folder.
    return proposed.isEmpty() ? dialogFolder_ : QDir(dialogFolder_).filePath(proposed);
}

QString QtPlatform::remember(const QString& chosen) {
    // A cancelled dialog returns empty and leaves the folder unchanged.
    if (!chosen.isEmpty()) {
        dialogFolder_ = QFileInfo(chosen).absolutePath();
    }
    return chosen;
}

QString QtPlatform::openFileName(QWidget* parent, const FileDialogSpec& dialog) {
    // The proposed name gives both the start folder and the file. Passing the result through
    // remember makes the next dialog open where this pick was made.
    return remember(QFileDialog::getOpenFileName(parent, dialog.title, dialogStart(dialog.fileName),
                                                 qtFileFilter(dialog.filter)));
}

// Example: "Immagini|*.jpg;*.png" gives "jpg", while "Tutti|*.*" gives none because "*" is not a
// letter or digit. A filter without '|' gives none.
QString defaultSuffix(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2) {
        return {};
    }
    const QString pattern = parts.at(1).split(QLatin1Char(';')).first().trimmed();
    static const QRegularExpression named(QStringLiteral("^\\*\\.([A-Za-z0-9]+)$"));
    const QRegularExpressionMatch match = named.match(pattern);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString QtPlatform::saveFileName(QWidget* parent, const FileDialogSpec& dialog) {
    QFileDialog box(parent, dialog.title, dialogStart(dialog.fileName),
                    qtFileFilter(dialog.filter));
    box.setAcceptMode(QFileDialog::AcceptSave);
    // The extension is added inside the dialog, so the overwrite question sees the real name.
    box.setDefaultSuffix(defaultSuffix(dialog.filter));
    // The option is the inverse of confirmOverwrite.
    box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.confirmOverwrite);
    // A rejected dialog returns empty, as the cancel contract requires, and skips remember.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return {};
    }
    return remember(box.selectedFiles().first());
}

void QtPlatform::shellOpen(const QString& command) {
    // openUrl's success flag is dropped, since the outcome is not reported to callers.
    QDesktopServices::openUrl(desktopUrl(command));
}

QDateTime QtPlatform::now() const {
    return QDateTime::currentDateTime();
}

QSize QtPlatform::screenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, as when there is no display, it falls back to 1024x768.
    return screen ? screen->size() : QSize(1024, 768);
}

QSize QtPlatform::availableSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableSize() : QSize(1024, 768);
}

QString QtPlatform::programFolder() const {
    // Qt paths use '/' on every platform, so this meets the trailing-separator rule.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

Camera* QtPlatform::camera() {
    if (!camera_) {
        // Made on the first call and owned here, so every caller shares one camera and its single
        // frame handler.
        camera_ = std::make_unique<QtCamera>();
    }
    return camera_.get();
}

Printing* QtPlatform::printing() {
    if (!printing_) {
        // Made on the first call and owned for the platform's lifetime.
        printing_ = std::make_unique<QtPrinting>();
    }
    return printing_.get();
}

Applicazione::Applicazione(int& argc, char** argv) : QApplication(argc, argv) {}

bool Applicazione::notify(QObject* receiver, QEvent* event) {
    // Last resort: handlers catch their own errors (guarded()), so only what nobody foresaw
    // arrives here.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Before setPlatform is called, a caught exception is swallowed without a notice.
        if (platform_) {
            reportUnexpected(*platform_, activeWindow(), std::current_exception());
        }
    }
    // Reached only after a caught exception: the event then counts as not handled.
    return false;
}

void installItalianTranslations(QCoreApplication& app) {
    // Parented to the application, which owns it once installed.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_it"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        // If Qt's Italian catalogue cannot be loaded, the translator is freed at once and Qt's
        // built-in texts stay.
        delete translator;
    }
}
