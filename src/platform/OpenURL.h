#pragma once

#include <QString>

class Platform;

// The shell-open operation: asks the desktop to open a file, a web address or a mailto: address
// with its associated program. Callers quote file paths ("...") so that blanks stay whole.
class TMisc final {
public:
    static void Open(Platform& platform, const QString& sCommand);
};

// What the desktop receives for an sCommand: enclosing double quotes removed; a bare path
// becomes a file URL, anything with a scheme stays as it is.
QString desktopTarget(const QString& sCommand);
