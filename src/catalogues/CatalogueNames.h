#pragma once

// The rules on catalogue file names that need no screen: which names can be created, whether a
// name is taken already, which files of the program folder are catalogues.

#include <stdexcept>

#include <QString>
#include <QStringList>

inline const QString kCatalogueExtension = QStringLiteral(".num");

// A catalogue file the system could not create; what() is the system's description (UTF-8).
class CatalogueFileError final : public std::runtime_error {
public:
    explicit CatalogueFileError(const QString& description);
};

// The description given for a name no file system of ours would take.
inline const QString kBadNameDescription = QStringLiteral(
    "La sintassi del nome del file, della directory o del volume non \u00E8 corretta.");

// False for "." and "..", and for names holding " * / : < > ? \ | or a control character
// (code below 32, or 127): such a file could not be copied to every removable medium.
bool isValidCatalogueName(const QString& name);

// Whether the longest photo file name of the catalogue, name + "_Foto_" + a position of up to
// 19 digits + ".jpg", fits in one file name (255 bytes in the local file name encoding).
bool catalogueNameFits(const QString& name);

// Whether fileNames (entries of the program folder) hold the catalogue file of name already,
// whatever the letter case of either: the file must stay copyable to media that ignore case.
bool catalogueNameTaken(const QStringList& fileNames, const QString& name);

// The files directly in folder whose name ends in ".num" in any letter case, unsorted.
QStringList catalogueFiles(const QString& folder);
