#pragma once

// Catalogue data: the coin record (TSchedaMoneta), the catalogue file accessor (TArchivio)
// and the photo store. Screens build a record from their inputs with CampoDaTesto, hand it to
// TArchivio, which reads and writes whole 3224-bytes records, and show a record read back with
// TestoDaCampo. Nothing here links Qt Widgets.

#include <array>
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// A length-prefixed single-bytes text of capacity N, stored in N + 1 bytes.
template <int N>
struct ShortText {
    static constexpr int capacity = N;
    std::uint8_t length = 0;
    std::array<char, N> text{};
};

struct TSchedaMoneta {
    ShortText<120> Descrizione;
    ShortText<30> Codice;
    ShortText<50> Nazione;
    ShortText<20> Anno;
    ShortText<50> Zecca;
    ShortText<50> Periodo;
    ShortText<50> Tiratura;
    ShortText<50> Tipologia;
    ShortText<50> Materiale;
    ShortText<50> Quotazione;
    ShortText<120> Raffigurazione;
    ShortText<50> Disegnatore;
    ShortText<50> Catalogo;
    ShortText<50> Luogo;
    ShortText<50> Colori;
    ShortText<50> Contorno;
    ShortText<120> Possessore;
    ShortText<120> Dritto;
    ShortText<120> Verso;
    ShortText<50> Rarita;
    ShortText<50> Condizioni;
    ShortText<30> Peso;
    ShortText<30> Diametro;
    ShortText<30> Spessore;
    ShortText<250> Note;
    ShortText<2> Mancolista;
    ShortText<250> File01;
    ShortText<250> File02;
    ShortText<250> File03;
    ShortText<250> Desc01;
    ShortText<250> Desc02;
    ShortText<250> Desc03;
};

inline constexpr int kRecordSize = 3224;
static_assert(sizeof(TSchedaMoneta) == kRecordSize);
static_assert(alignof(TSchedaMoneta) == 1);

// The 32 fields in record order, for code that walks them all (editor, export, search).
struct FieldInfo {
    const char* name;
    int offset;
    int capacity;
};
extern const std::array<FieldInfo, 32> kFields;

// Index of the want-list flag; the fields before it are the 25 free-text fields of the editor.
inline constexpr int kWantListField = 25;
inline constexpr int kFreeTextFields = 25;

// The want-list flag values.
inline const QString kFlagYes = QStringLiteral("S\u00EC");
inline const QString kFlagNo = QStringLiteral("No");

// Screen text to field: trim codes <= 32 at both ends, encode in Windows-1252 ('?' for what it
// cannot hold), keep the first `capacity` bytes without notice. Field to screen text: decode the
// stored bytes (never more than the capacity) and trim the same way.
QString textFromBytes(const std::uint8_t* field, int capacity);
void CampoDaTesto(std::uint8_t* field, int capacity, QStringView text);

template <int N>
ShortText<N> CampoDaTesto(QStringView text) {
    ShortText<N> field;
    CampoDaTesto(reinterpret_cast<std::uint8_t*>(&field), N, text);
    return field;
}

template <int N>
QString TestoDaCampo(const ShortText<N>& field) {
    return textFromBytes(reinterpret_cast<const std::uint8_t*>(&field), N);
}

// Field k (0-based index into kFields) of a record, as text or from text.
QString fieldText(const TSchedaMoneta& record, int k);
void setFieldText(TSchedaMoneta& record, int k, QStringView text);

// Removes leading and trailing characters of code 32 or less.
QString trimControl(QStringView text);

// The same on stored bytes: in Windows-1252 the bytes of code 32 or less are exactly the
// characters of code 32 or less, so trimming the bytes trims the decoded text. Inline: whole-
// catalogue scans call it for every field.
inline QByteArrayView trimControlBytes(QByteArrayView bytes) {
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= 32) {
        ++begin;
    }
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= 32) {
        --end;
    }
    return bytes.sliced(begin, end - begin);
}
