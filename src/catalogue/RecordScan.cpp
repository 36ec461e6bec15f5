#include "RecordScan.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <QFile>

#include "Archivio.h"
#include "DiskIo.h"
#include "MappedFile.h"

namespace {

// About 3 MB per read: large enough that reading costs what the disk costs.
constexpr qint64 kBlockRecords = 1024;
// Records per guarded step of a mapped scan: the buffers stay in the processor's cache, and the
// file's size is checked often enough.
constexpr qint64 kMappedRecords = 128;

[[noreturn]] void readFailed() {
    throw AccessError("lettura dell'archivio non riuscita");
}

// A run of bytes inside each record.
struct Span {
    qint64 offset;
    qint64 size;
};

// The fields as runs of bytes (length byte and text), neighbours joined.
std::vector<Span> spansOf(const std::vector<int>& fields) {
    std::vector<Span> spans;
    for (int k : fields) {
        const FieldInfo& field = kFields.at(static_cast<std::size_t>(k));
        spans.push_back({field.offset, field.capacity + 1});
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.offset < b.offset; });
    std::vector<Span> joined;
    for (const Span& span : spans) {
        if (!joined.empty() && span.offset <= joined.back().offset + joined.back().size) {
            Span& last = joined.back();
            last.size = std::max(last.size, span.offset + span.size - last.offset);
        } else {
            joined.push_back(span);
        }
    }
    return joined;
}

// The copy out of the mapping. It runs inside MappedFile::guarded, which leaves it by a long
// jump when the file has been shortened under it, so it is a plain loop over plain data; `done`
// tells how far it got. Each span of record picks[j] (or j) goes to the same place in slot j.
struct Copy {
    const char* records;  // the block's first record in the mapping
    char* to;
    const Span* spans;
    qint64 spanCount;
    const qint64* picks;
    qint64 count;
    volatile qint64 done;
};

constexpr qint64 kAhead = 8;

void copySpans(void* context) {
    auto& copy = *static_cast<Copy*>(context);
    for (qint64 j = 0; j < copy.count; ++j) {
        const char* record = copy.records + (copy.picks ? copy.picks[j] : j) * kRecordSize;
#if defined(__GNUC__)
        // Each record's fields lie most of a page past the last one's: too far for the
        // processor to fetch ahead by itself.
        if (j + kAhead < copy.count) {
            const char* later =
                copy.records + (copy.picks ? copy.picks[j + kAhead] : j + kAhead) * kRecordSize;
            for (qint64 s = 0; s < copy.spanCount; ++s) {
                __builtin_prefetch(later + copy.spans[s].offset);
            }
        }
#endif
        char* slot = copy.to + j * kRecordSize;
        for (qint64 s = 0; s < copy.spanCount; ++s) {
            const Span& span = copy.spans[s];
            std::memcpy(slot + span.offset, record + span.offset,
                        static_cast<std::size_t>(span.size));
        }
        copy.done = j + 1;
    }
}

// Only the compared and shown bytes are touched, so a scan costs little more than the pages it
// maps. The visitor runs user code (building text, appending to lists) and must never be left by
// a jump, so it never sees the mapping: each step copies, under the guard, the tested fields of a
// block of records, tests them, copies the shown fields of the kept ones and only then visits
// the copies. Truncating a file to the middle of a page leaves the rest of that page reading as
// zeros without any signal, so after each step the file's size decides which copies were whole.
void scanMapped(const MappedFile& map, const RecordFilter* filter, const RecordVisitor& visit) {
    const std::vector<Span> tested = filter ? spansOf(filter->fields) : std::vector<Span>();
    const std::vector<Span> shown = filter && !filter->shown.empty()
                                        ? spansOf(filter->shown)
                                        : std::vector<Span>{{0, kRecordSize}};
    std::vector<TSchedaMoneta> probes(filter ? kMappedRecords : 0);
    std::vector<TSchedaMoneta> records(static_cast<std::size_t>(kMappedRecords));
    std::vector<qint64> picks;
    picks.reserve(static_cast<std::size_t>(kMappedRecords));
    const qint64 total = map.size() / kRecordSize;
    for (qint64 first = 0; first < total; first += kMappedRecords) {
        const char* block = map.data() + first * kRecordSize;
        qint64 whole = std::min(kMappedRecords, total - first);  // records copied whole
        // One read checkpoint per record, so an injected fault fails a chosen record; those
        // before it are still visited.
        bool failed = false;
        for (qint64 i = 0; i < whole; ++i) {
            if (diskio::faultHere(diskio::Step::Read)) {
                whole = i;
                failed = true;
                break;
            }
        }
        bool shortened = false;
        picks.clear();
        if (filter) {
            Copy fields{block,
                        reinterpret_cast<char*>(probes.data()),
                        tested.data(),
                        static_cast<qint64>(tested.size()),
                        nullptr,
                        whole,
                        0};
            if (!map.guarded(copySpans, &fields)) {
                whole = fields.done;
                shortened = true;
            }
            for (qint64 i = 0; i < whole; ++i) {
                if (!filter->keep || filter->keep(probes[static_cast<std::size_t>(i)])) {
                    picks.push_back(i);
                }
            }
        } else {
            for (qint64 i = 0; i < whole; ++i) {
                picks.push_back(i);
            }
        }
        Copy kept{block,
                  reinterpret_cast<char*>(records.data()),
                  shown.data(),
                  static_cast<qint64>(shown.size()),
                  picks.data(),
                  static_cast<qint64>(picks.size()),
                  0};
        if (!map.guarded(copySpans, &kept)) {
            picks.resize(static_cast<std::size_t>(kept.done));
            shortened = true;
        }
        const qint64 now = map.currentSize();
        if (now >= 0 && now / kRecordSize - first < whole) {
            whole = now / kRecordSize - first;
            shortened = true;
        }
        for (std::size_t j = 0; j < picks.size() && picks[j] < whole; ++j) {
            visit(first + picks[j] + 1, records[j]);
        }
        if (failed) {
            readFailed();
        }
        if (shortened) {
            return;
        }
    }
}

void scanRead(QFile& file, const RecordFilter* filter, const RecordVisitor& visit) {
    std::vector<TSchedaMoneta> block(static_cast<std::size_t>(kBlockRecords));
    char* bytes = reinterpret_cast<char*>(block.data());
    const qint64 blockBytes = kBlockRecords * kRecordSize;
    qint64 position = 0;
    qint64 carried = 0;  // bytes of a record split across two reads
    for (;;) {
        const qint64 got = file.read(bytes + carried, blockBytes - carried);
        if (got < 0) {
            readFailed();
        }
        const qint64 available = carried + got;
        const qint64 whole = available / kRecordSize;
        for (qint64 i = 0; i < whole; ++i) {
            const TSchedaMoneta& record = block[static_cast<std::size_t>(i)];
            if (diskio::faultHere(diskio::Step::Read)) {
                readFailed();
            }
            ++position;
            if (!filter || !filter->keep || filter->keep(record)) {
                visit(position, record);
            }
        }
        carried = available - whole * kRecordSize;
        if (got == 0) {
            break;  // end of file: a partial record left over is ignored
        }
        if (carried > 0) {
            std::memmove(bytes, bytes + whole * kRecordSize, static_cast<std::size_t>(carried));
        }
    }
}

void scan(const QString& path, const RecordFilter* filter, const RecordVisitor& visit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        throw AccessError("apertura dell'archivio non riuscita");
    }
    const MappedFile map(file);
    if (map.isMapped()) {
        scanMapped(map, filter, visit);
    } else {
        scanRead(file, filter, visit);
    }
}

}  // namespace

void scanRecords(const QString& path, const RecordVisitor& visit) {
    scan(path, nullptr, visit);
}

void scanRecords(const QString& path, const RecordFilter& filter, const RecordVisitor& visit) {
    scan(path, &filter, visit);
}

QByteArrayView fieldBytes(const TSchedaMoneta& record, int k) {
    const FieldInfo& field = kFields.at(static_cast<std::size_t>(k));
    const auto* base = reinterpret_cast<const char*>(&record) + field.offset;
    const int length = std::min<int>(static_cast<std::uint8_t>(base[0]), field.capacity);
    return QByteArrayView(base + 1, length);
}
