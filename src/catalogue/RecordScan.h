#pragma once

// Whole-catalogue work (search, want list, export) reads the file front to back once, in large
// blocks, and looks at the record bytes in place; text is built only for what is shown.

#include <functional>

#include <QString>

#include "Scheda.h"

// Calls visit(position, record) for every whole record of the catalogue, in file order
// (positions 1-based). A trailing partial record is ignored, and a file that shrinks during the
// scan (another program truncating it) ends the scan at the last whole record read. The record
// reference is valid only during the call. Throws AccessError when the file cannot be opened or
// read; nothing is kept open afterwards.
void scanRecords(const QString& path,
                 const std::function<void(qint64 position, const TSchedaMoneta& record)>& visit);

// The bytes of field k as stored, cut to the field's capacity (no decoding).
QByteArrayView fieldBytes(const TSchedaMoneta& record, int k);
