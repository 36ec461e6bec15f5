#include "Archivio.h"

#include <cstring>

#include <QFileInfo>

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
    // (read-only, locked) fails here and is left alone.
    if (path.isEmpty() || QFileInfo(path).isDir() || !file->open(QIODevice::ReadWrite)) {
        throw AccessError("impossibile aprire l'archivio");
    }
    file_ = std::move(file);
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
    if (!f.seek((position - 1) * kRecordSize) ||
        f.read(reinterpret_cast<char*>(&record), kRecordSize) != kRecordSize) {
        throw AccessError("lettura non riuscita");
    }
    return record;
}

void TArchivio::writeAt(qint64 offset, const TSchedaMoneta& record) {
    QFile& f = file();
    if (!f.seek(offset) ||
        f.write(reinterpret_cast<const char*>(&record), kRecordSize) != kRecordSize || !f.flush()) {
        throw AccessError("scrittura non riuscita");
    }
}

void TArchivio::ScriviScheda(qint64 position, const TSchedaMoneta& record) {
    if (position < 1 || position > NumeroSchede()) {
        throw AccessError("position fuori dall'archivio");
    }
    writeAt((position - 1) * kRecordSize, record);
}

qint64 TArchivio::AccodaScheda(const TSchedaMoneta& record) {
    const qint64 count = NumeroSchede();
    writeAt(count * kRecordSize, record);
    return count + 1;
}

void TArchivio::Chiudi() {
    if (!file_) {
        return;
    }
    const bool flushed = file_->flush();
    file_->close();
    const bool closedCleanly = flushed && file_->error() == QFileDevice::NoError;
    file_.reset();
    if (!closedCleanly) {
        throw AccessError("chiusura non riuscita");
    }
}
