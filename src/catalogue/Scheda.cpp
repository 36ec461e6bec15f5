/*
 * Builds the kFields table of each record field's name, byte offset and capacity, and converts
 * between screen text and the stored length-prefixed Windows-1252 fields. fieldText and
 * setFieldText reach field k through that table, and both directions trim codes of 32 or less.
 */
#include "Scheda.h"

#include <algorithm>
#include <cstring>

#include "Cp1252.h"

// Each entry takes the field's name as text, its offset in the record and the capacity of its
// ShortText type, so the table follows the struct when a field changes size.
#define CAMPO(name)                                               \
    FieldInfo {                                                   \
#name, static_cast < int>(offsetof(TSchedaMoneta, name)), \
            decltype(TSchedaMoneta::name)::capacity               \
    }

// Listed in struct order: index k here is the field index used everywhere, and Mancolista must
// stay at index 25 (kWantListField).
const std::array<FieldInfo, 32> kFields = {{
    CAMPO(Descrizione), CAMPO(Codice),     CAMPO(Nazione),        CAMPO(Anno),
    CAMPO(Zecca),       CAMPO(Periodo),    CAMPO(Tiratura),       CAMPO(Tipologia),
    CAMPO(Materiale),   CAMPO(Quotazione), CAMPO(Raffigurazione), CAMPO(Disegnatore),
    CAMPO(Catalogo),    CAMPO(Luogo),      CAMPO(Colori),         CAMPO(Contorno),
    CAMPO(Possessore),  CAMPO(Dritto),     CAMPO(Verso),          CAMPO(Rarita),
    CAMPO(Condizioni),  CAMPO(Peso),       CAMPO(Diametro),       CAMPO(Spessore),
    CAMPO(Note),        CAMPO(Mancolista), CAMPO(File01),         CAMPO(File02),
    CAMPO(File03),      CAMPO(Desc01),     CAMPO(Desc02),         CAMPO(Desc03),
}};

#undef CAMPO

namespace {

QByteArray encodedText(QStringView text, int capacity) {
    QByteArray bytes = Cp1252::encode(trimControl(text));
    // Windows-1252 is one byte per character, so cutting bytes cuts characters: a 130-character
    // description keeps its first 120.
    bytes.truncate(capacity);
    return bytes;
}

}  // namespace

QString trimControl(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32) {
        ++begin;
    }
    while (end > begin && text[end - 1].unicode() <= 32) {
        --end;
    }
    return text.mid(begin, end - begin).toString();
}

void CampoDaTesto(std::uint8_t* field, int capacity, QStringView text) {
    const QByteArray bytes = encodedText(text, capacity);
    // Zeroing all capacity + 1 bytes leaves no bytes of an earlier, longer text after the new one.
    std::memset(field, 0, static_cast<std::size_t>(capacity) + 1);
    field[0] = static_cast<std::uint8_t>(bytes.size());
    std::memcpy(field + 1, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString textFromBytes(const std::uint8_t* field, int capacity) {
    // A length bytes beyond the capacity comes from a damaged file: never read past the field.
    const int length = std::min<int>(field[0], capacity);
    return trimControl(Cp1252::decode(reinterpret_cast<const char*>(field + 1), length));
}

QString fieldText(const TSchedaMoneta& record, int k) {
    const FieldInfo& info = kFields.at(static_cast<std::size_t>(k));
    return textFromBytes(reinterpret_cast<const std::uint8_t*>(&record) + info.offset,
                         info.capacity);
}

void setFieldText(TSchedaMoneta& record, int k, QStringView text) {
    const FieldInfo& info = kFields.at(static_cast<std::size_t>(k));
    CampoDaTesto(reinterpret_cast<std::uint8_t*>(&record) + info.offset, info.capacity, text);
}
