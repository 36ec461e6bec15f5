/*
 * Turns a shell-open command into a desktop URL. One pair of enclosing quotes is stripped, then
 * text starting with a scheme is read as an address and anything else as a local path.
 */
#include "OpenURL.h"

#include <QRegularExpression>
#include <QUrl>

#include "Platform.h"

void TMisc::Open(Platform& platform, const QString& sCommand) {
    platform.shellOpen(sCommand);
}

QString desktopTarget(const QString& sCommand) {
    QString target = sCommand;
    // The size check keeps a lone quote character as it is, since it both starts and ends the
    // text.
    if (target.size() >= 2 && target.startsWith(QLatin1Char('"')) &&
        target.endsWith(QLatin1Char('"'))) {
        target = target.mid(1, target.size() - 2);
    }
    return target;
}

QUrl desktopUrl(const QString& sCommand) {
    const QString target = desktopTarget(sCommand);
    // Two letters at least, so a drive letter ("C:/...") stays a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(target).hasMatch()) {
        const QUrl address(target, QUrl::TolerantMode);
        if (address.isValid()) {
            return address;
        }
    }
    // Also reached when text with a scheme fails tolerant parsing.
    return QUrl::fromLocalFile(target);
}
