/*
 * Turns text into hex digits and back with a running-key XOR. Each character's low byte is XORed
 * with the high byte of a 16-bit key. Both directions start the key at kKeyWord and advance it
 * from the cipher byte, so Decripta rebuilds exactly the key sequence Cripta used. Only characters
 * up to 0xFF survive a round trip.
 */
#include "Crypt.h"

namespace {

constexpr quint16 kKeyWord = 2953;

// Each cipher byte feeds the key word, so a damaged pair garbles what follows it.
quint16 nextKey(quint16 key, quint8 cipherByte) {
    return static_cast<quint16>((key + cipherByte) * 40837u + 28543u);
}

int hexValue(QChar digit) {
    const char16_t c = digit.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

}  // namespace

QString Cripta(const QString& plain) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString cipher;
    cipher.reserve(plain.size() * 2);
    quint16 key = kKeyWord;
    for (const QChar ch : plain) {
        // The first character meets key >> 8 = 11: for example 'A' (0x41) ^ 0x0B gives 0x4A, which
        // is written as "4A".
        const auto c = static_cast<quint8>((ch.unicode() & 0xFF) ^ (key >> 8));
        cipher.append(QLatin1Char(kDigits[c >> 4]));
        cipher.append(QLatin1Char(kDigits[c & 0x0F]));
        key = nextKey(key, c);
    }
    return cipher;
}

QString Decripta(const QString& cipher) {
    // Integer division drops a last unpaired digit: with 5 digits, 2 pairs are read.
    const qsizetype pairs = cipher.size() / 2;
    QString plain;
    plain.reserve(pairs);
    quint16 key = kKeyWord;
    for (qsizetype i = 0; i < pairs; ++i) {
        const int high = hexValue(cipher[2 * i]);
        const int low = hexValue(cipher[2 * i + 1]);
        if (high < 0 || low < 0) {
            const QString message = QStringLiteral("'%1' non è un valore esadecimale valido.")
                                        .arg(cipher.mid(2 * i, 2));
            throw ConversionError(message.toStdString());
        }
        const auto c = static_cast<quint8>(high * 16 + low);
        // The result is always 0 to 255, because only a byte is decoded.
        plain.append(QChar(static_cast<char16_t>(c ^ (key >> 8))));
        key = nextKey(key, c);
    }
    return plain;
}
