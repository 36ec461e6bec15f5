#pragma once

// The file calls that differ by platform (syncing, renaming over a file, signals) in one place,
// and the writer every replaced file goes through: written beside its target, checked at every
// step, renamed over the target only when all of them passed. Tests fail single steps through
// the fault seam below to prove that no failure is reported as success.

#include <optional>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace diskio {

enum class Step { Write, Flush, Sync, Close, Rename, Read };

// Test seam: the nth call of `step` from now on fails (1 = the next one). Production code never
// arms it; checkpoints consume it.
void failAt(Step step, int nth = 1);
void clearFaults();
// True when an armed fault for `step` fires now.
bool faultHere(Step step);

// Flushes Qt's buffer and asks the system to put the file's data on stable storage.
bool syncToDisk(QFileDevice& file);
// Renames `from` over `to` in one step and syncs the folder, so the new name survives a crash.
bool renameOver(const QString& from, const QString& to);
// Syncs a folder, so a name just created or renamed in it survives a crash.
bool syncFolder(const QString& folder);
// True for a symbolic link (dangling ones included): such a target is never written through.
bool isSymLink(const QString& path);
// A file-size limit then makes writes fail with an error instead of ending the program.
void ignoreFileSizeSignal();

}  // namespace diskio

// A file that replaces `target` only on a successful commit(). Until then the target keeps its
// bytes; a failed or abandoned write removes the file written beside it.
class ReplacingFile final {
public:
    explicit ReplacingFile(QString target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Fails for a target that is a symbolic link or a folder, or when nothing can be created
    // beside it. A new file gets the target's permissions where it exists.
    bool open();
    // The device to write into (for encoders that take a QIODevice).
    QFile& device() { return file_; }
    // One checked write: all bytes or failure.
    bool write(const QByteArray& bytes);
    bool write(const char* data, qint64 size);
    // Flush, sync, close and rename, each checked; false leaves the target as it was.
    bool commit();
    // Drops what was written; the target is untouched.
    void cancel();

private:
    QString target_;
    QFile file_;
    bool failed_ = false;
};

// Replaces path with bytes through a ReplacingFile: true only when every step succeeded.
bool replaceFile(const QString& path, const QByteArray& bytes);
