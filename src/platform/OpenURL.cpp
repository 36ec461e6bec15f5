#include "OpenURL.h"

#include <QUrl>

#include "Platform.h"

void TMisc::Open(Platform& platform, const QString& sCommand) {
    platform.shellOpen(sCommand);
}

QString desktopTarget(const QString& sCommand) {
    QString target = sCommand;
    if (target.size() >= 2 && target.startsWith(QLatin1Char('"')) &&
        target.endsWith(QLatin1Char('"'))) {
        target = target.mid(1, target.size() - 2);
    }
    return target;
}
