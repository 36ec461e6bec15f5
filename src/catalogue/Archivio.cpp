#include "Archivio.h"

#include <cstring>

#include <QFileInfo>

#include "DiskIo.h"

const QString kAccessMessage = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
    "programma.");

TArchivio::TArchivio() = default;

TArchivio::~TArchivio() {
    if (file_) {
        file_->close();
    }
}

void TArchivio::Apri(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    // QFile creates a missing file on ReadWrite; an existing file that cannot be opened
    // (read-only, locked) fails here and is left alone. Unbuffered: a write that fails leaves
    // nothing queued in Qt that a later seek or close would still write.
    if (path.isEmpty() || QFileInfo(path).isDir() ||
        !file->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        throw AccessError("impossibile aprire l'archivio");
    }
    file_ = std::move(file);
    unconfirmed_.clear();
}

QFile& TArchivio::file() const {
    if (!file_ || !file_->isOpen()) {
        throw AccessError("archivio non aperto");
    }
    return *file_;
}

qint64 TArchivio::NumeroSchede() const {
    return file().size() / kRecordSize;
}

TSchedaMoneta TArchivio::LeggiScheda(qint64 position) {
    QFile& f = file();
    if (position < 1 || position > NumeroSchede()) {
        throw AccessError("position fuori dall'archivio");
    }
    TSchedaMoneta record;
    if (diskio::faultHere(diskio::Step::Read) || !f.seek((position - 1) * kRecordSize) ||
        f.read(reinterpret_cast<char*>(&record), kRecordSize) != kRecordSize) {
        throw AccessError("lettura non riuscita");
    }
    return record;
}

bool TArchivio::takeBack(QFile& file, const Change& change) {
    bool ok = true;
    if (!change.before.isEmpty()) {
        ok = file.seek(change.offset) && file.write(change.before) == change.before.size();
    }
    // Cut back to the earlier length: appended bytes, whole or torn, are not part of the file.
    if (file.size() != change.length) {
        ok = file.resize(change.length) && ok;
    }
    return ok;
}

void TArchivio::writeAt(const Change& change, const TSchedaMoneta& record) {
    QFile& f = file();
    const char* bytes = reinterpret_cast<const char*>(&record);
    if (diskio::faultHere(diskio::Step::Write) || !f.seek(change.offset) ||
        f.write(bytes, kRecordSize) != kRecordSize) {
        // Some bytes may have landed (a full disk part-way through): no torn record stays.
        takeBack(f, change);
        throw AccessError("scrittura non riuscita");
    }
    unconfirmed_.push_back(change);
}

void TArchivio::ScriviScheda(qint64 position, const TSchedaMoneta& record) {
    QFile& f = file();
    if (position < 1 || position > NumeroSchede()) {
        throw AccessError("position fuori dall'archivio");
    }
    // The record it replaces, so a failed overwrite can put it back.
    Change change{f.size(), (position - 1) * kRecordSize, {}};
    if (!f.seek(change.offset) || (change.before = f.read(kRecordSize)).size() != kRecordSize) {
        throw AccessError("lettura non riuscita");
    }
    writeAt(change, record);
}

qint64 TArchivio::AccodaScheda(const TSchedaMoneta& record) {
    QFile& f = file();
    const qint64 count = NumeroSchede();
    writeAt(Change{f.size(), count * kRecordSize, {}}, record);
    return count + 1;
}

// After a failed sync or close nothing of this action may stay: reopened, the writes are taken
// back newest first and the result synced. Best effort: the action fails either way.
bool TArchivio::takeBackAll() {
    QFile again(file_->fileName());
    if (!again.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly)) {
        return false;
    }
    bool ok = true;
    for (auto change = unconfirmed_.rbegin(); change != unconfirmed_.rend(); ++change) {
        ok = takeBack(again, *change) && ok;
    }
    ok = diskio::syncToDisk(again) && ok;
    again.close();
    return ok && again.error() == QFileDevice::NoError;
}

void TArchivio::Chiudi() {
    if (!file_) {
        return;
    }
    // A write is confirmed only on stable storage; each result read where it happens.
    bool ok = unconfirmed_.empty() || diskio::syncToDisk(*file_);
    file_->close();
    ok = ok && file_->error() == QFileDevice::NoError && !diskio::faultHere(diskio::Step::Close);
    if (!ok && !unconfirmed_.empty()) {
        takeBackAll();
    }
    unconfirmed_.clear();
    file_.reset();
    if (!ok) {
        throw AccessError("chiusura non riuscita");
    }
}
