/*
 * Turns catalogue records into fixed-layout summary lines, and searches both the catalogue file
 * and the finished lines. rigaBytes fills a template of captions and blanks with five trimmed
 * fields as Windows-1252 bytes, and RigaRiepilogo decodes those bytes to text.
 * forEachRecordWithLine compares the same bytes again to find the records behind a chosen line.
 * SearchCriteria matches keys folded to lower-case A-Z against raw record bytes, and trovaInLista
 * searches the shown lines with the same folding. Every read of the file goes through
 * readCatalogue.
 */
#include "Riepilogo.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "Archivio.h"
#include "Cp1252.h"
#include "RecordScan.h"

namespace {

// Arithmetic rather than a table, so the loop over a field vectorises.
constexpr unsigned char foldByte(unsigned char b) {
    // Subtracting 'A' wraps bytes below 'A' round to large unsigned values, so one comparison
    // picks out exactly A-Z. 'C' gives 2 and becomes 'c'; 'a' gives 32 and '0' wraps to 239, and
    // both are kept.
    return static_cast<unsigned char>(b - 'A') < 26 ? static_cast<unsigned char>(b + ('a' - 'A'))
                                                    : b;
}

constexpr char16_t fold(char16_t c) {
    // Only ASCII A-Z are folded; capitals outside that range keep their case.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

template <int N>
QByteArrayView trimmedField(const ShortText<N>& field) {
    // A stored length above N is read as N, so the view stays within the text array.
    return trimControlBytes(QByteArrayView(field.text.data(), std::min<int>(field.length, N)));
}

// Where the pieces of a line start; the captions and the padding blanks are fixed.
constexpr int kCodiceAt = 5;
// Two blanks separate Codice from Descrizione. After the Nazione and Catalogo fields come their
// captions' widths, 11 and 12 characters.
constexpr int kDescrizioneAt = kCodiceAt + kRigaCodice + 2;
constexpr int kNazioneCaptionAt = kDescrizioneAt + kRigaDescrizione;
constexpr int kNazioneAt = kNazioneCaptionAt + 11;
constexpr int kCatalogoCaptionAt = kNazioneAt + kRigaNazione;
constexpr int kCatalogoAt = kCatalogoCaptionAt + 12;
constexpr int kAnnoCaptionAt = kCatalogoAt + kRigaCatalogo;
// The Anno caption's 8 characters must end exactly where the year starts, so any width change that
// breaks the layout fails to compile.
static_assert(kAnnoCaptionAt + 8 == kRigaAnnoStart);

constexpr std::array<char, kRigaAnnoStart> kRigaTemplate = [] {
    std::array<char, kRigaAnnoStart> line{};
    line.fill(' ');
    const auto place = [&line](int at, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            line[static_cast<std::size_t>(at) + i] = text[i];
        }
    };
    place(0, "Cod. ");
    place(kNazioneCaptionAt, "  Nazione: ");
    place(kCatalogoCaptionAt, "  Catalogo: ");
    place(kAnnoCaptionAt, "  Anno: ");
    return line;
}();

// Over the blanks of the template: a longer text loses its end.
void placeCut(RigaBytes& line, int at, QByteArrayView text, int width) {
    // At most `width` bytes are copied; a shorter text leaves the template's blanks after it.
    std::memcpy(line.bytes.data() + at, text.data(),
                static_cast<std::size_t>(std::min<qsizetype>(text.size(), width)));
}

bool containsBytes(const unsigned char* haystack, qsizetype size, const QByteArray& key) {
    // Fields are short: a plain loop beats the set-up of a library search.
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const qsizetype keySize = key.size();
    // The scan stops when fewer than keySize bytes remain, so a key longer than the field never
    // matches.
    for (qsizetype at = 0; at + keySize <= size; ++at) {
        if (haystack[at] != k[0]) {
            continue;
        }
        qsizetype j = 1;
        while (j < keySize && haystack[at + j] == k[j]) {
            ++j;
        }
        if (j == keySize) {
            return true;
        }
    }
    return false;
}

// The Windows-1252 bytes of a text, or nothing when a character has no byte: decoding is one
// character per byte and never yields such a character, so that text can occur in no record.
std::optional<QByteArray> exactBytes(QStringView text) {
    QByteArray bytes = Cp1252::encode(text);
    if (Cp1252::decode(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

bool containsFolded(QStringView line, QStringView foldedKey) {
    const qsizetype keySize = foldedKey.size();
    for (qsizetype at = 0; at + keySize <= line.size(); ++at) {
        qsizetype j = 0;
        // Only the line is folded here; the key arrives already folded by foldAZ.
        while (j < keySize && fold(line[at + j].unicode()) == foldedKey[j].unicode()) {
            ++j;
        }
        if (j == keySize) {
            return true;
        }
    }
    return false;
}

}  // namespace

RigaBytes rigaBytes(const TSchedaMoneta& record) {
    RigaBytes line;
    // Starting from the template puts every caption and blank in place, so only the field texts
    // need writing.
    std::memcpy(line.bytes.data(), kRigaTemplate.data(), kRigaTemplate.size());
    placeCut(line, kCodiceAt, trimmedField(record.Codice), kRigaCodice);
    placeCut(line, kDescrizioneAt, trimmedField(record.Descrizione), kRigaDescrizione);
    placeCut(line, kNazioneAt, trimmedField(record.Nazione), kRigaNazione);
    placeCut(line, kCatalogoAt, trimmedField(record.Catalogo), kRigaCatalogo);
    const QByteArrayView anno = trimmedField(record.Anno);
    // Anno is appended uncut after the fixed part, and the line's size ends with it, so nothing
    // follows the year.
    std::memcpy(line.bytes.data() + kRigaAnnoStart, anno.data(),
                static_cast<std::size_t>(anno.size()));
    line.size = kRigaAnnoStart + static_cast<int>(anno.size());
    return line;
}

QString RigaRiepilogo(const TSchedaMoneta& record) {
    const RigaBytes line = rigaBytes(record);
    // Only the bytes 0x80-0x9F decode to a character other than their own value; without them
    // the fast Latin-1 conversion gives the same text.
    bool special = false;
    // Example: a line of ASCII and bytes 0xA0-0xFF takes the fromLatin1 path, while a single byte
    // 0x80 sends it to Cp1252::decode.
    for (int i = 0; i < line.size; ++i) {
        special |=
            (static_cast<unsigned char>(line.bytes[static_cast<std::size_t>(i)]) & 0xE0) == 0x80;
    }
    return special ? Cp1252::decode(line.bytes.data(), line.size)
                   : QString::fromLatin1(line.bytes.data(), line.size);
}

bool precedeRiga(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        // Equal code units skip folding; a pair that differs only in A-Z case counts as equal and
        // the scan moves on.
        if (pa[i] == pb[i]) {
            continue;
        }
        const char16_t ca = fold(pa[i]);
        const char16_t cb = fold(pb[i]);
        if (ca != cb) {
            return ca < cb;
        }
    }
    // A line that is a prefix of the other sorts first: "ab" comes before "AbC".
    return a.size() < b.size();
}

void sortRighe(QStringList& lines) {
    // Stable, so lines equal but for the case of A-Z keep the file order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return precedeRiga(a, b); });
}

QString foldAZ(QStringView text) {
    QString folded = text.toString();
    for (QChar& c : folded) {
        c = QChar(fold(c.unicode()));
    }
    return folded;
}

void SearchCriteria::add(int field, const QString& typed) {
    // Input that is empty once control characters are trimmed adds no key, so it puts no condition
    // on that field.
    if (trimControl(typed).isEmpty()) {
        return;
    }
    const FieldInfo& info = kFields.at(static_cast<std::size_t>(field));
    // The key is folded before encoding, so its bytes never contain A-Z. Text with no Windows-1252
    // form keeps an empty key with possible set to false.
    const std::optional<QByteArray> bytes = exactBytes(foldAZ(typed));
    const QByteArray key = bytes.value_or(QByteArray());
    // Record bytes need folding only when the key has an a-z letter. Otherwise no A-Z or a-z byte
    // of the record could match any key byte, and folding would change nothing.
    const bool letters =
        std::any_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    keys_.push_back({field, info.offset, info.capacity, key, bytes.has_value(), letters});
}

bool SearchCriteria::matches(const TSchedaMoneta& record) const {
    const auto* base = reinterpret_cast<const unsigned char*>(&record);
    for (const Key& key : keys_) {
        // A key that cannot occur in any record makes every record fail.
        if (!key.possible) {
            return false;
        }
        const unsigned char* field = base + key.offset;
        // The field at the key's offset is read as a length byte followed by text; the length is
        // clamped to the field's capacity, and control bytes are trimmed.
        const QByteArrayView value =
            trimControlBytes(QByteArrayView(field + 1, std::min<int>(field[0], key.capacity)));
        // A value shorter than the key cannot contain it, and this check also skips the fold for
        // such fields.
        if (value.size() < key.bytes.size()) {
            return false;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
        std::array<unsigned char, 256> folded;  // no field holds more than 250 bytes
        if (key.letters) {
            for (qsizetype i = 0; i < value.size(); ++i) {
                folded[static_cast<std::size_t>(i)] = foldByte(bytes[i]);
            }
            bytes = folded.data();
        }
        if (!containsBytes(bytes, value.size(), key.bytes)) {
            return false;
        }
    }
    return true;
}

std::vector<int> SearchCriteria::fields() const {
    std::vector<int> fields;
    for (const Key& key : keys_) {
        fields.push_back(key.field);
    }
    return fields;
}

bool inMancolista(const TSchedaMoneta& record) {
    // The flag field is compared after trimming as exactly two bytes, so any other text or length
    // leaves the record out.
    return trimmedField(record.Mancolista) == QByteArrayView("S\xEC", 2);
}

namespace {

// One user action on the catalogue: opened (and created when missing) through TArchivio, gone
// through front to back, closed. The filter looks at its fields only; the records it keeps are
// visited with the fields it shows.
void readCatalogue(const QString& path, const RecordFilter& filter, const RecordVisitor& visit) {
    TArchivio catalogue;
    catalogue.Apri(path);
    scanRecords(path, filter, visit);
    catalogue.Chiudi();
}

// The fields of a line (rigaBytes): Descrizione, Codice, Nazione, Anno, Catalogo.
const std::vector<int> kRigaFields = {0, 1, 2, 3, 12};

void appendLines(const QString& path, const RecordFilter& filter, QStringList& lines) {
    readCatalogue(path, filter, [&lines](qint64, const TSchedaMoneta& record) {
        // Lines are appended in file order after any lines already in the list.
        lines.append(RigaRiepilogo(record));
    });
}

}  // namespace

void collectMatches(const QString& path, const SearchCriteria& criteria, QStringList& lines) {
    // The filter decides on the searched fields only and reads only the line's fields of the
    // records it keeps.
    const RecordFilter filter{
        criteria.fields(),
        [&criteria](const TSchedaMoneta& record) { return criteria.matches(record); }, kRigaFields};
    appendLines(path, filter, lines);
}

void collectMancolista(const QString& path, QStringList& lines) {
    const RecordFilter filter{{kWantListField}, inMancolista, kRigaFields};
    appendLines(path, filter, lines);
}

void forEachRecordWithLine(const QString& path, const QString& chosen, const RecordVisitor& show) {
    // The chosen line is trimmed and turned back into bytes. A line with no Windows-1252 form
    // leaves wanted empty, and then no record matches.
    const std::optional<QByteArray> wanted = exactBytes(trimControl(chosen));
    const RecordFilter filter{kRigaFields,
                              [&wanted](const TSchedaMoneta& record) {
                                  // Each record's line is rebuilt byte for byte and trimmed the
                                  // same way, so every record whose five shown fields give an
                                  // identical line matches, in file order.
                                  return wanted && trimControlBytes(rigaBytes(record).view()) ==
                                                       QByteArrayView(*wanted);
                              },
                              {}};
    readCatalogue(path, filter, show);
}

int trovaInLista(const QStringList& lines, int selected, QStringView typed, QString& lastKey) {
    const int n = static_cast<int>(lines.size());
    if (n == 0) {
        return -1;
    }
    // An out-of-range selection, including -1, is treated as the first line.
    if (selected < 0 || selected >= n) {
        selected = 0;
    }
    const QString key = foldAZ(typed);
    // An empty key matches nothing, so the selected row comes back unchanged.
    const auto test = [&](int i) { return !key.isEmpty() && containsFolded(lines[i], key); };
    int found = -1;
    int start = selected;
    if (key != lastKey) {
        start = 0;
        if (test(0)) {
            found = 0;
        }
    }
    for (int i = start; found < 0;) {
        i = (i + 1) % n;
        if (test(i)) {
            found = i;
        }
        if (i == start) {
            break;
        }
    }
    // The key is remembered even when nothing matched.
    lastKey = key;
    return found >= 0 ? found : selected;
}
