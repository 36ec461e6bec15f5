#pragma once

#include <QString>
#include <QUrl>

class Platform;

// The shell-open operation: asks the desktop to open a file, a web address or a mailto: address
// with its associated program. Callers quote file paths ("...") so that blanks stay whole.
class TMisc final {
public:
    static void Open(Platform& platform, const QString& sCommand);
};

// The target an sCommand names: the text with one pair of enclosing double quotes removed.
QString desktopTarget(const QString& sCommand);
// The address handed to the desktop: a target that starts with a scheme of two or more letters
// is read as an address, blanks allowed (mail links carry a subject and a body); anything else is
// a local file.
QUrl desktopUrl(const QString& sCommand);
