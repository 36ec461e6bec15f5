#pragma once

// Whole-catalogue work (search, want list, export) goes through the file front to back once.
// Where the file can be mapped, a scan copies out only the fields its filter compares, and whole
// records only for those the filter keeps; elsewhere it reads the file in large blocks. Text is
// built only for what is shown.

#include <functional>
#include <vector>

#include <QString>

#include "Scheda.h"

using RecordVisitor = std::function<void(qint64 position, const TSchedaMoneta& record)>;

// A plain test on a few fields of a record, made before the rest is fetched. keep() sees a
// record in which only `fields` (indexes into kFields) are sure to hold the stored bytes; the
// others may be empty. It may be called for records that are then not visited (a file shortened
// meanwhile), so it must have no effects. `shown` are the fields the visitor reads of a kept
// record; empty: the whole record.
struct RecordFilter {
    std::vector<int> fields;
    std::function<bool(const TSchedaMoneta& record)> keep;
    std::vector<int> shown;
};

// Calls visit(position, record) for every whole record of the catalogue, in file order
// (positions 1-based); with a filter, only for the records it keeps. A trailing partial record
// is ignored, and a file that shrinks during the scan (another program truncating it) ends the
// scan at the last whole record read. The record reference is valid only during the call.
// Throws AccessError when the file cannot be opened or read; nothing is kept open afterwards.
void scanRecords(const QString& path, const RecordVisitor& visit);
void scanRecords(const QString& path, const RecordFilter& filter, const RecordVisitor& visit);

// The bytes of field k as stored, cut to the field's capacity (no decoding).
QByteArrayView fieldBytes(const TSchedaMoneta& record, int k);
