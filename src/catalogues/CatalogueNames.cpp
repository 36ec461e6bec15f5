/*
 * Decides which names a new catalogue may take and finds the catalogue files of a folder, by file
 * name alone. The name checks work on strings only, catalogueFiles lists the folder, and
 * CatalogueFileError carries the system's description as UTF-8.
 */
#include "CatalogueNames.h"

#include <limits>

#include <QDir>
#include <QFile>

CatalogueFileError::CatalogueFileError(const QString& description)
    : std::runtime_error(description.toStdString()) {}

bool isValidCatalogueName(const QString& name) {
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        return false;
    }
    static const QString kForbidden = QStringLiteral("\"*/:<>?\\|");
    for (const QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127 || kForbidden.contains(c)) {
            return false;
        }
    }
    return true;
}

bool catalogueNameFits(const QString& name) {
    constexpr qsizetype kMaxFileNameBytes = 255;
    // Built from the largest qint64, 19 digits, so for "Euro" the tested name is
    // Euro_Foto_9223372036854775807.jpg, 33 characters.
    const QString longestPhoto = name + QStringLiteral("_Foto_") +
                                 QString::number(std::numeric_limits<qint64>::max()) +
                                 QStringLiteral(".jpg");
    return QFile::encodeName(longestPhoto).size() <= kMaxFileNameBytes;
}

bool catalogueNameTaken(const QStringList& fileNames, const QString& name) {
    // Full Unicode folding: removable media fold accented capitals as well.
    const QString wanted = name + kCatalogueExtension;
    for (const QString& fileName : fileNames) {
        if (fileName.compare(wanted, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QStringList catalogueFiles(const QString& folder) {
    QStringList found;
    // Hidden is passed so catalogue files the system marks hidden are listed too.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString& file : files) {
        if (file.endsWith(kCatalogueExtension, Qt::CaseInsensitive)) {
            found << file;
        }
    }
    return found;
}
