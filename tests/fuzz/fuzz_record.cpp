// Catalogue bytes: the input is a catalogue file, whole records and perhaps a cut one at the end.
// Decoding any field never reads past it and survives a round trip; the accessor and the
// whole-file scan see the same records as the bytes.

#include <algorithm>
#include <cstring>

#include "Archivio.h"
#include "FuzzSupport.h"
#include "RecordScan.h"
#include "Scheda.h"

namespace {

// Enough records to cross nothing but the first block of the scan; keeps each run short.
constexpr std::size_t kMaxInput = 16 * kRecordSize + kRecordSize / 2;

TSchedaMoneta recordAt(const QByteArray& bytes, qint64 index) {
    TSchedaMoneta record;
    std::memcpy(&record, bytes.constData() + index * kRecordSize, kRecordSize);
    return record;
}

void checkFields(const TSchedaMoneta& record) {
    for (int k = 0; k < static_cast<int>(kFields.size()); ++k) {
        const FieldInfo& info = kFields[static_cast<std::size_t>(k)];
        const QByteArrayView stored = fieldBytes(record, k);
        FUZZ_CHECK(stored.size() <= info.capacity);
        FUZZ_CHECK(stored.data() == reinterpret_cast<const char*>(&record) + info.offset + 1);

        const QString text = fieldText(record, k);
        FUZZ_CHECK(text.size() <= info.capacity);
        FUZZ_CHECK(text == trimControl(text));
        // What a screen shows and stores back is what it showed.
        TSchedaMoneta copy{};
        setFieldText(copy, k, text);
        FUZZ_CHECK(fieldText(copy, k) == text);
        FUZZ_CHECK(trimControlBytes(fieldBytes(copy, k)) == trimControlBytes(stored));
    }
    FUZZ_CHECK(TestoDaCampo(record.Descrizione) == fieldText(record, 0));
    FUZZ_CHECK(TestoDaCampo(record.Mancolista) == fieldText(record, kWantListField));
    FUZZ_CHECK(TestoDaCampo(record.Desc03) == fieldText(record, 31));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = inputBytes(data, std::min(size, kMaxInput));
    const qint64 whole = bytes.size() / kRecordSize;

    for (qint64 i = 0; i < whole; ++i) {
        checkFields(recordAt(bytes, i));
    }

    const QString path = fuzzFolder() + QStringLiteral("Prova.num");
    writeWhole(path, bytes);
    {
        TArchivio archivio;
        archivio.Apri(path);
        FUZZ_CHECK(archivio.NumeroSchede() == whole);
        for (qint64 p = 1; p <= whole; ++p) {
            const TSchedaMoneta read = archivio.LeggiScheda(p);
            FUZZ_CHECK(std::memcmp(&read, bytes.constData() + (p - 1) * kRecordSize, kRecordSize) ==
                       0);
        }
        bool refused = false;
        try {
            archivio.LeggiScheda(whole + 1);
        } catch (const AccessError&) {
            refused = true;
        }
        FUZZ_CHECK(refused);
        // Appending replaces a cut record at the end.
        if (whole > 0) {
            FUZZ_CHECK(archivio.AccodaScheda(recordAt(bytes, 0)) == whole + 1);
        }
        archivio.Chiudi();
    }

    qint64 visited = 0;
    scanRecords(path, [&](qint64 position, const TSchedaMoneta& record) {
        FUZZ_CHECK(position == ++visited);
        const qint64 source = position <= whole ? position - 1 : 0;
        FUZZ_CHECK(std::memcmp(&record, bytes.constData() + source * kRecordSize, kRecordSize) ==
                   0);
    });
    FUZZ_CHECK(visited == (whole > 0 ? whole + 1 : 0));
    return 0;
}
