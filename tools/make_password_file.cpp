// Writes the password file that an installation supplies, holding the first-access password.
// Usage: make_password_file <folder>

#include <cstdio>
#include <exception>

#include <QCoreApplication>
#include <QDir>

#include "PasswordStore.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The argument list includes the program name, so exactly one folder must be given; exit code
    // 2 marks wrong usage and 1 marks a failure.
    if (args.size() != 2) {
        std::fprintf(stderr, "Usage: make_password_file <folder>\n");
        return 2;
    }
    // Relative paths are resolved against the working directory, and a trailing slash is appended
    // before the folder is checked and passed on.
    const QString folder = QDir(args[1]).absolutePath() + QLatin1Char('/');
    if (!QDir(folder).exists()) {
        std::fprintf(stderr, "make_password_file: no folder %s\n", qPrintable(folder));
        return 1;
    }
    try {
        // The password is written through normalForm, not as the raw constant, and any
        // std::exception thrown is reported below with exit code 1.
        ScriviPassword(folder, normalForm(kFirstAccessPassword));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_password_file: %s\n", error.what());
        return 1;
    }
    return 0;
}
