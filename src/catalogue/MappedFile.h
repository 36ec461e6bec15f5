#pragma once

// A file mapped read-only into memory, for scans that look at a few bytes of each record: the
// pages are shared with the system's file cache, so nothing is copied that is not compared.
// Where the system offers no mapping (or for an empty file) isMapped() is false and the caller
// reads the file instead.
//
// Another program may shorten the file while it is mapped; touching a page past the new end
// then raises SIGBUS. Mapped bytes are therefore only ever read inside guarded(), which turns
// that signal into a false return.

#include <QtGlobal>

class QFile;

class MappedFile final {
public:
    // Maps all of the open `file` (its size now); on failure the object is simply not mapped.
    explicit MappedFile(QFile& file);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isMapped() const { return data_ != nullptr; }
    const char* data() const { return data_; }
    qint64 size() const { return size_; }
    // The file's size now (it may have changed since mapping); -1 when it cannot be told.
    qint64 currentSize() const;

    // Runs work(context) and returns true, or returns false as soon as it touches a page of
    // this mapping that no longer exists. The work is left by a long jump, so it must be a
    // plain copy or compare that creates no object with a destructor and takes no lock.
    bool guarded(void (*work)(void* context), void* context) const;

    // Test seam: while false no file is mapped, so callers take their fallback.
    static void setMappingAllowed(bool allowed);

private:
    const char* data_ = nullptr;
    qint64 size_ = 0;
    int handle_ = -1;
};
