// The password file: any bytes in unins000.dll. Reading gives a password or ConversionError,
// never a crash; storing a new password keeps it readable whatever the file held before; the
// cipher gives back every password it can carry.

#include <QDir>

#include "Crypt.h"
#include "FuzzSupport.h"
#include "PasswordStore.h"
#include "Scheda.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = inputBytes(data, size);
    const QString folder = fuzzFolder();
    const QString path = folder + kPasswordFile;
    writeWhole(path, bytes);

    bool damaged = false;
    QString stored;
    try {
        stored = LeggiPassword(folder);
    } catch (const ConversionError&) {
        damaged = true;
    }
    FUZZ_CHECK(stored == trimControl(stored));

    // The same bytes as a password typed in and as a cipher text.
    const QString typed = normalForm(QString::fromLatin1(bytes));
    if (cipherCanCarry(typed)) {
        const QString cipher = Cripta(typed);
        FUZZ_CHECK(cipher.size() == 2 * typed.size());
        FUZZ_CHECK(Decripta(cipher) == typed);
        FUZZ_CHECK(Decripta(cipher.toLower()) == typed);
    }
    try {
        Decripta(QString::fromLatin1(bytes));
    } catch (const ConversionError&) {
    }

    const QString password = QStringLiteral("NUOVA PASSWORD");
    ScriviPassword(folder, password);
    FUZZ_CHECK(LeggiPassword(folder) == password);
    // Without a section header every old line stays in front, byte for byte.
    if (!bytes.contains('[')) {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::ReadOnly));
        FUZZ_CHECK(file.readAll().startsWith(bytes));
    }
    if (!damaged && cipherCanCarry(typed) && !typed.isEmpty()) {
        ScriviPassword(folder, typed);
        FUZZ_CHECK(LeggiPassword(folder) == typed);
    }
    // No temporary file is left beside it.
    FUZZ_CHECK(QDir(folder).entryList(QDir::Files | QDir::Hidden).size() == 1);
    return 0;
}
