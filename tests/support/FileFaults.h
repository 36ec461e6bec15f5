#pragma once

// Deterministic, root-free write failures for the failure tables: a file-size limit makes every
// write past the chosen byte fail (a short write where one straddles it), and the fault seam
// fails one flush, sync, close, rename or read.

#include <memory>

#include <sys/resource.h>

#include <QString>
#include <QStringList>

#include "DiskIo.h"

// How a write site is made to fail; one row of a failure table.
enum class Fault { NoSpace, ShortWrite, Write, Flush, Sync, Close, Rename, Read };

// The write faults every failure table goes through, with the names of their rows.
struct NamedFault {
    const char* name;
    Fault fault;
};
inline constexpr NamedFault kWriteFaults[] = {
    {"no space", Fault::NoSpace}, {"short write", Fault::ShortWrite}, {"write", Fault::Write},
    {"flush", Fault::Flush},      {"sync", Fault::Sync},              {"close", Fault::Close},
    {"rename", Fault::Rename},
};

// Holds the process's file-size limit at `bytes` until destroyed; SIGXFSZ is ignored, so
// writes past it fail with EFBIG like a full disk.
class FileSizeLimit final {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

// Arms one fault for the scope: NoSpace limits files to `limit` bytes (0 by default),
// ShortWrite to `limit` bytes (a write crossing it is cut), the others arm the seam.
class InjectedFault final {
public:
    explicit InjectedFault(Fault fault, rlim_t limit = 0);
    ~InjectedFault();
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

private:
    std::unique_ptr<FileSizeLimit> limit_;
};

// Names in `folder` (hidden ones included) other than those in `before`: what a failed write left.
QStringList leftoverFiles(const QString& folder, const QStringList& before = {});
// Every name in `folder`, hidden ones included.
QStringList filesIn(const QString& folder);
