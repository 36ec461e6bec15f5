#include "DiskIo.h"

#include <array>
#include <csignal>
#include <cstdio>

#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace diskio {

namespace {

constexpr std::size_t kSteps = 6;
// Calls left before each step's armed fault fires; 0 = not armed.
std::array<int, kSteps> armed{};

}  // namespace

void failAt(Step step, int nth) {
    armed.at(static_cast<std::size_t>(step)) = nth > 0 ? nth : 0;
}

void clearFaults() {
    armed.fill(0);
}

bool faultHere(Step step) {
    int& left = armed.at(static_cast<std::size_t>(step));
    if (left == 0) {
        return false;
    }
    return --left == 0;
}

bool syncToDisk(QFileDevice& file) {
    if (diskio::faultHere(Step::Flush) || !file.flush() || file.error() != QFileDevice::NoError ||
        faultHere(Step::Sync)) {
        return false;
    }
#ifdef Q_OS_UNIX
    const int handle = file.handle();
    if (handle < 0) {
        return false;
    }
#if defined(Q_OS_LINUX)
    return ::fdatasync(handle) == 0;
#else
    return ::fsync(handle) == 0;
#endif
#else
    return true;  // elsewhere the close hands the data to the system
#endif
}

bool renameOver(const QString& from, const QString& to) {
    if (faultHere(Step::Rename)) {
        return false;
    }
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        return false;
    }
    // The new name lives in the folder: sync it too. The rename already happened, so a folder
    // that cannot be synced is not reported as a failure of the write.
    syncFolder(QFileInfo(to).absolutePath());
    return true;
}

bool syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int handle =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        return false;
    }
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
#else
    Q_UNUSED(folder);
    return true;
#endif
}

bool isSymLink(const QString& path) {
    return QFileInfo(path).isSymLink();
}

void ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace diskio

ReplacingFile::ReplacingFile(QString target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
    cancel();
}

bool ReplacingFile::open() {
    const QFileInfo target(target_);
    if (target_.isEmpty() || target.isSymLink() || target.isDir()) {
        return false;
    }
    // The temporary name adds 14 bytes; for a target whose name is near the file system's limit
    // (255 bytes) a short one is used, or a file that can exist could never be replaced.
    const bool longName = QFile::encodeName(target.fileName()).size() > 255 - 14;
    const QString stem = target.absolutePath() + QStringLiteral("/.") +
                         (longName ? QStringLiteral("replacing") : target.fileName());
    for (int attempt = 0; attempt < 16; ++attempt) {
        file_.setFileName(stem +
                          QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8,
                                                        16, QLatin1Char('0')));
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A replaced file keeps the rights the user gave it.
            if (target.exists() && !file_.setPermissions(target.permissions())) {
                cancel();
                return false;
            }
            failed_ = false;
            return true;
        }
        if (!QFileInfo::exists(file_.fileName())) {
            break;  // not a clash of names: nothing can be created here
        }
    }
    file_.setFileName(QString());
    return false;
}

bool ReplacingFile::write(const char* data, qint64 size) {
    if (failed_ || !file_.isOpen() || diskio::faultHere(diskio::Step::Write) ||
        file_.write(data, size) != size) {
        failed_ = true;
    }
    return !failed_;
}

bool ReplacingFile::write(const QByteArray& bytes) {
    return write(bytes.constData(), bytes.size());
}

bool ReplacingFile::commit() {
    if (!file_.isOpen()) {
        return false;
    }
    // Each result is read where it happens: a later call may clear the file's error state.
    bool ok = !failed_ && file_.error() == QFileDevice::NoError;
    ok = ok && diskio::syncToDisk(file_);
    file_.close();
    ok = ok && file_.error() == QFileDevice::NoError && !diskio::faultHere(diskio::Step::Close);
    // The target may have become a link while we wrote: never rename over one.
    ok = ok && !diskio::isSymLink(target_) && diskio::renameOver(file_.fileName(), target_);
    if (!ok) {
        cancel();
        return false;
    }
    file_.setFileName(QString());
    return true;
}

void ReplacingFile::cancel() {
    if (file_.fileName().isEmpty()) {
        return;
    }
    file_.close();
    QFile::remove(file_.fileName());
    file_.setFileName(QString());
    failed_ = true;
}

bool replaceFile(const QString& path, const QByteArray& bytes) {
    ReplacingFile file(path);
    return file.open() && file.write(bytes) && file.commit();
}
