#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <QFile>
#include <QString>

#include "Scheda.h"

// Any failure to open, read, write, seek or close a catalogue file.
class AccessError final : public std::runtime_error {
public:
    explicit AccessError(const char* cosa) : std::runtime_error(cosa) {}
};

// The text that screens show for an access failure (line breaks are LF followed by CR).
extern const QString kAccessMessage;

// One catalogue file, open for one user action. Positions are 1-based.
// Every failure throws AccessError; the destructor closes the file silently. A write counts only
// once Chiudi has put it on disk: a write that fails part-way is taken back at once, and when
// Chiudi cannot sync or close, every write of the action is taken back, so the file holds what
// it held before and no torn record.
class TArchivio final {
public:
    TArchivio();
    ~TArchivio();
    TArchivio(const TArchivio&) = delete;
    TArchivio& operator=(const TArchivio&) = delete;

    // Opens for reading and writing; creates an empty file only where none exists.
    void Apri(const QString& path);
    qint64 NumeroSchede() const;
    TSchedaMoneta LeggiScheda(qint64 position);
    // Overwrites an existing record; a position past the end writes nothing and fails.
    void ScriviScheda(qint64 position, const TSchedaMoneta& record);
    // Writes at count x 3224 (replacing any trailing partial bytes) and returns count + 1.
    qint64 AccodaScheda(const TSchedaMoneta& record);
    // Syncs what was written, then closes; each step checked.
    void Chiudi();

private:
    // What a write replaced: the file's length before it and the bytes it overwrote.
    struct Change {
        qint64 length = 0;
        qint64 offset = 0;
        QByteArray before;
    };

    QFile& file() const;
    void writeAt(const Change& change, const TSchedaMoneta& record);
    static bool takeBack(QFile& file, const Change& change);
    bool takeBackAll();

    std::unique_ptr<QFile> file_;
    std::vector<Change> unconfirmed_;
};
