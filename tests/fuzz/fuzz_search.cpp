// Search lines and list order. The input holds up to ten typed criteria and then catalogue
// bytes: byte 0 is the number of criteria, each criterion is a field byte, a length byte and
// that many bytes of UTF-8 text; what follows is the catalogue file.
// The matching on stored bytes agrees with matching the decoded text, the result line is the
// decoded line bytes, the search over the file finds what matching finds, and the list order
// is a strict order that sorting respects.

#include <algorithm>
#include <cstring>

#include "FuzzSupport.h"
#include "Riepilogo.h"
#include "Scheda.h"

namespace {

constexpr int kMaxRecords = 12;

struct Typed {
    int field;
    QString text;
};

// Matching as the user sees it: on the decoded, trimmed field text, A-Z folded.
bool plainMatch(const TSchedaMoneta& record, const QList<Typed>& typed) {
    for (const Typed& t : typed) {
        if (trimControl(t.text).isEmpty()) {
            continue;
        }
        if (!foldAZ(fieldText(record, t.field)).contains(foldAZ(t.text))) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    const auto next = [&]() -> int { return at < size ? data[at++] : 0; };

    QList<Typed> typed;
    SearchCriteria criteria;
    const int count = next() % 11;
    for (int i = 0; i < count; ++i) {
        const int field = next() % kFreeTextFields;
        const auto length = std::min<std::size_t>(static_cast<std::size_t>(next()), size - at);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + at),
                                               static_cast<qsizetype>(length));
        at += length;
        typed.append({field, text});
        criteria.add(field, text);
    }

    const QByteArray file =
        inputBytes(data + at, std::min<std::size_t>(size - at, kMaxRecords * kRecordSize + 7));
    QStringList expected;
    for (qsizetype i = 0; i + kRecordSize <= file.size(); i += kRecordSize) {
        TSchedaMoneta record;
        std::memcpy(&record, file.constData() + i, kRecordSize);

        const RigaBytes bytes = rigaBytes(record);
        FUZZ_CHECK(bytes.size >= kRigaAnnoStart && bytes.size <= kRigaMax);
        const QString line = RigaRiepilogo(record);
        FUZZ_CHECK(line.size() == bytes.size);
        FUZZ_CHECK(line.startsWith(QStringLiteral("Cod. ")));
        FUZZ_CHECK(line.mid(kRigaAnnoStart) == fieldText(record, 3));

        const bool matched = criteria.matches(record);
        FUZZ_CHECK(matched == plainMatch(record, typed));
        if (matched) {
            expected.append(line);
        }
        FUZZ_CHECK(inMancolista(record) == (fieldText(record, kWantListField) == kFlagYes));
    }

    const QString path = fuzzFolder() + QStringLiteral("Ricerca.num");
    writeWhole(path, file);
    QStringList found;
    collectMatches(path, criteria, found);
    FUZZ_CHECK(found == expected);

    // The list order: irreflexive, and what sorting leaves behind is in order.
    QStringList sorted = found;
    for (const Typed& t : typed) {
        sorted.append(t.text);
    }
    sortRighe(sorted);
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        FUZZ_CHECK(!precedeRiga(sorted[i], sorted[i]));
        if (i + 1 < sorted.size()) {
            FUZZ_CHECK(!precedeRiga(sorted[i + 1], sorted[i]));
        }
    }

    // Opening a line finds at least the record it came from.
    if (!found.isEmpty()) {
        int shown = 0;
        forEachRecordWithLine(path, found.first(), [&](qint64, const TSchedaMoneta&) { ++shown; });
        FUZZ_CHECK(shown >= 1);
    }

    // The find in a list lands on a line that holds the key whenever one does.
    QString lastKey;
    for (const Typed& t : typed) {
        const int selected = trovaInLista(sorted, 0, t.text, lastKey);
        if (sorted.isEmpty()) {
            FUZZ_CHECK(selected == -1);
            continue;
        }
        FUZZ_CHECK(selected >= 0 && selected < sorted.size());
        const QString key = foldAZ(t.text);
        FUZZ_CHECK(lastKey == key);
        const bool anyHolds =
            !key.isEmpty() && std::any_of(sorted.begin(), sorted.end(), [&](const QString& line) {
                return foldAZ(line).contains(key);
            });
        FUZZ_CHECK(!anyHolds || foldAZ(sorted[selected]).contains(key));
    }
    return 0;
}
