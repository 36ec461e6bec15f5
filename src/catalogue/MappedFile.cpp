#include "MappedFile.h"

#include <atomic>
#include <mutex>

#include <QFile>

#ifdef Q_OS_UNIX
#include <csetjmp>
#include <csignal>
#include <cstdint>

#include <sys/mman.h>
#include <sys/stat.h>
#endif

namespace {

std::atomic<bool> mappingAllowed{true};

#ifdef Q_OS_UNIX

// The guarded() call running on this thread, if any: where to jump back to, and the bytes whose
// loss it expects.
struct Guard {
    sigjmp_buf jump;
    const char* begin;
    const char* end;
};
thread_local Guard* activeGuard = nullptr;
struct sigaction previousBusAction {};

void onBusError(int signal, siginfo_t* info, void* context) {
    Guard* guard = activeGuard;
    const auto* at = static_cast<const char*>(info->si_addr);
    if (guard != nullptr && at >= guard->begin && at < guard->end) {
        siglongjmp(guard->jump, 1);
    }
    // Not a page of a guarded mapping: put back the action this one replaced and let the access
    // fault again, so the signal ends up where it would have gone without us.
    sigaction(SIGBUS, &previousBusAction, nullptr);
    (void)signal;
    (void)context;
}

std::mutex installing;

// Puts the handler in place unless it already is. Checked for every mapping: a handler set since
// (a crash reporter, say) would otherwise take the signals of a shortened file; it is kept as
// the one that gets all others.
bool busHandlerInPlace() {
    const std::lock_guard lock(installing);
    struct sigaction current {};
    if (sigaction(SIGBUS, nullptr, &current) != 0) {
        return false;
    }
    if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == onBusError) {
        return true;
    }
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &previousBusAction) == 0;
}

#endif

}  // namespace

MappedFile::MappedFile(QFile& file) {
#ifdef Q_OS_UNIX
    const int handle = file.handle();
    struct stat info {};
    if (!mappingAllowed || !busHandlerInPlace() || handle < 0 || ::fstat(handle, &info) != 0 ||
        !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        static_cast<std::uintmax_t>(info.st_size) > SIZE_MAX) {
        return;
    }
    const auto length = static_cast<std::size_t>(info.st_size);
    void* at = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, handle, 0);
    if (at == MAP_FAILED) {
        return;
    }
    data_ = static_cast<const char*>(at);
    size_ = info.st_size;
    handle_ = handle;
#else
    Q_UNUSED(file);
#endif
}

MappedFile::~MappedFile() {
#ifdef Q_OS_UNIX
    if (data_ != nullptr) {
        ::munmap(const_cast<char*>(data_), static_cast<std::size_t>(size_));
    }
#endif
}

qint64 MappedFile::currentSize() const {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (handle_ >= 0 && ::fstat(handle_, &info) == 0) {
        return info.st_size;
    }
#endif
    return -1;
}

bool MappedFile::guarded(void (*work)(void* context), void* context) const {
#ifdef Q_OS_UNIX
    Guard guard;
    guard.begin = data_;
    guard.end = data_ + size_;
    Guard* const outer = activeGuard;
    // Saving the signal mask costs a system call, once per call here; the jump then also
    // unblocks SIGBUS, which stays blocked while its handler runs.
    if (sigsetjmp(guard.jump, 1) != 0) {
        activeGuard = outer;
        return false;
    }
    activeGuard = &guard;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    work(context);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    activeGuard = outer;
    return true;
#else
    work(context);
    return true;
#endif
}

void MappedFile::setMappingAllowed(bool allowed) {
    mappingAllowed = allowed;
}
