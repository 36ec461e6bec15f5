#pragma once

// The access password in the password file of the program folder: an INI text with the
// ciphered password as key "Valore" of section "Accesso".

#include <QString>

inline const QString kPasswordFile = QStringLiteral("unins000.dll");
// What the installation puts in the file, and what the login screen's picture tells the user.
inline const QString kFirstAccessPassword = QStringLiteral("brocatodifiume");

// How a typed password is compared and stored: ASCII letters in capitals (nothing else changes
// case), then blanks and control characters removed from both ends.
QString normalForm(const QString& typed);

// Whether the cipher gives the password back unchanged: at most 255 characters, each in
// U+0001..U+00FF.
bool cipherCanCarry(const QString& password);

// The stored password, decoded and trimmed; empty when the file, the section or the key is
// missing. programFolder ends with a path separator. Throws ConversionError on a damaged value.
QString LeggiPassword(const QString& programFolder);

// Stores Cripta(password) in place of the old value, creating the file, section or key when
// missing and keeping every other line as it was. The file is replaced atomically: on failure
// (std::runtime_error) the old file stays whole.
void ScriviPassword(const QString& programFolder, const QString& password);
