/*
 * Implements the scoped fault guards and the folder listings of the failure tables. FileSizeLimit
 * swaps the process's soft RLIMIT_FSIZE for the chosen byte count and puts the saved limits back
 * when destroyed. InjectedFault uses such a limit for the two size faults and arms the diskio seam
 * for the rest. leftoverFiles compares a folder with a listing taken before the write.
 */
#include "FileFaults.h"

#include <memory>

#include <QDir>

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    // SIGXFSZ is ignored before the limit drops, so a write past it fails with EFBIG instead of
    // ending the test process.
    diskio::ignoreFileSizeSignal();
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    // Only the soft limit changes; the hard limit stays as read, and the destructor restores both
    // from saved_.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
}

InjectedFault::InjectedFault(Fault fault, rlim_t limit) {
    using diskio::Step;
    switch (fault) {
    case Fault::NoSpace:
    case Fault::ShortWrite:
        limit_ = std::make_unique<FileSizeLimit>(limit);
        break;
    case Fault::Write:
        diskio::failAt(Step::Write);
        break;
    case Fault::Flush:
        diskio::failAt(Step::Flush);
        break;
    case Fault::Sync:
        diskio::failAt(Step::Sync);
        break;
    case Fault::Close:
        diskio::failAt(Step::Close);
        break;
    case Fault::Rename:
        diskio::failAt(Step::Rename);
        break;
    case Fault::Read:
        diskio::failAt(Step::Read);
        break;
    }
}

InjectedFault::~InjectedFault() {
    // Runs for every fault; for the size faults limit_ is destroyed after this body and restores
    // the file-size limit.
    diskio::clearFaults();
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList leftoverFiles(const QString& folder, const QStringList& before) {
    QStringList left;
    for (const QString& name : filesIn(folder)) {
        if (!before.contains(name)) {
            left << name;
        }
    }
    return left;
}
