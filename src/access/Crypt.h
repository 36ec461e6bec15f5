#pragma once

// Access control: the access password, stored ciphered in the password file of the program
// folder, and the two screens that check and change it.
//
// Data flows one way: a screen takes the typed text, brings it to its normal form
// (PasswordStore.h) and compares it with LeggiPassword, which reads the INI value, turns the hex
// digits back into text with Decripta and trims it. A password change writes Cripta of the new
// normal form through ScriviPassword, which replaces the file atomically. The cipher and the
// store need no widgets; only the screens do.

#include <stdexcept>

#include <QString>

// A cipher text holding a digit pair that is not hexadecimal.
class ConversionError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Two upper-case hex digits per character; only the low 8 bits of each character are kept.
QString Cripta(const QString& plain);

// Accepts upper- and lower-case digits; a last unpaired digit is ignored. Throws ConversionError
// on a pair that is not two hex digits.
QString Decripta(const QString& cipher);
