#pragma once

// Search and want list. The search screen turns its typed criteria into a SearchCriteria, the
// want-list screen uses the flag test; both read the catalogue once front to back
// (scanRecords), compare on the bytes of the compared fields only and build the fixed-width line
// RigaRiepilogo only for the records they list. The lines go into a RiepilogoModel, which keeps
// them sorted and feeds the list view and the printed list. A line carries no position: opening a
// line reads the catalogue again and shows every record whose line equals it. Nothing here links
// Widgets.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Scheda.h"

// Widths of the padded pieces of a line, and where the year starts (0-based).
inline constexpr int kRigaCodice = 18;
inline constexpr int kRigaDescrizione = 50;
inline constexpr int kRigaNazione = 18;
inline constexpr int kRigaCatalogo = 22;
inline constexpr int kRigaAnnoStart = 146;
inline constexpr int kRigaMax = kRigaAnnoStart + decltype(TSchedaMoneta::Anno)::capacity;

// The line of a record as Windows-1252 bytes, built without allocating.
struct RigaBytes {
    std::array<char, kRigaMax> bytes;
    int size = 0;
    QByteArrayView view() const { return QByteArrayView(bytes.data(), size); }
};
RigaBytes rigaBytes(const TSchedaMoneta& record);

// "Cod. " code "  " description "  Nazione: " country "  Catalogo: " catalogue "  Anno: " year,
// each of the four middle fields padded with blanks and cut to its width; the year as it is.
QString RigaRiepilogo(const TSchedaMoneta& record);

// The list order: a-z equal A-Z, every other character by its UTF-16 code unit, a prefix
// before the longer text.
bool precedeRiga(QStringView a, QStringView b);
void sortRighe(QStringList& lines);

// The typed criteria of one search. A criterion takes part when its text, trimmed, is not
// empty; its key is then the text exactly as typed, with A-Z lower-cased.
class SearchCriteria final {
public:
    void add(int field, const QString& typed);
    int count() const { return static_cast<int>(keys_.size()); }
    // True when every criterion's key occurs in its field's trimmed, lower-cased text.
    bool matches(const TSchedaMoneta& record) const;
    // The fields (indexes into kFields) that matches() reads.
    std::vector<int> fields() const;

private:
    struct Key {
        int field;
        int offset;        // of the field's length byte in the record
        int capacity;      // of the field
        QByteArray bytes;  // Windows-1252, lower-cased
        bool possible;     // false when the key holds a character no record can hold
        bool letters;      // whether the key holds a-z, so the value must be lower-cased
    };
    std::vector<Key> keys_;
};

// The want-list flag, trimmed, is exactly "Sì".
bool inMancolista(const TSchedaMoneta& record);

// Opens the catalogue (TArchivio, so a missing file is created empty), appends the line of every
// matching record in file order and closes it. Throws AccessError; the lines appended before a
// failure stay in `lines`.
void collectMatches(const QString& path, const SearchCriteria& criteria, QStringList& lines);
void collectMancolista(const QString& path, QStringList& lines);

// Opens the catalogue and calls show(position, record), in file order, for every record whose
// line, trimmed, equals `chosen`, trimmed. Throws AccessError.
void forEachRecordWithLine(
    const QString& path, const QString& chosen,
    const std::function<void(qint64 position, const TSchedaMoneta& record)>& show);

// Lower-cases A-Z only.
QString foldAZ(QStringView text);

// The find in a list: returns the line to select afterwards (-1 only for an empty list, when
// nothing changes). A new key is tested from the first line; the key of the previous find
// continues after `selected` and wraps, one full turn at most. `lastKey` becomes the key.
int trovaInLista(const QStringList& lines, int selected, QStringView typed, QString& lastKey);
