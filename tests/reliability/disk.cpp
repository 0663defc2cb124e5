/*
 * Sends syncs, renames and deletions through Change, which makes the raw system call with a moment
 * before and after it. Counters set by the test decide at which moment to kill and which sync to
 * interrupt; -1 means off. Refused and interrupted calls pass no moment.
 */
#include "reliability/disk.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <utility>

namespace {

std::atomic<int> momentsLeft = -1;
std::atomic<int> momentsPassed = 0;
std::function<void()> killing;
std::atomic<bool> isDiskReadOnly = false;
std::atomic<int> syncsBeforeInterrupt = -1;

void PassMoment() {
    ++momentsPassed;
    // With 0 the next moment kills. The count then stays at -1.
    if (momentsLeft >= 0 && momentsLeft-- == 0) {
        if (!killing) {
            raise(SIGKILL);
        }
        // Emptied before the call, so file work inside it cannot call it again.
        std::exchange(killing, {})();
    }
}

template <class... Arguments>
int Change(long call, Arguments... arguments) {
    if (isDiskReadOnly) {
        errno = EROFS;
        return -1;
    }
    PassMoment();
    const auto result = static_cast<int>(syscall(call, arguments...));
    PassMoment();
    return result;
}

}  // namespace

extern "C" {

int fsync(int file) {
    if (syncsBeforeInterrupt >= 0 && syncsBeforeInterrupt-- == 0) {
        errno = EINTR;
        return -1;
    }
    return Change(SYS_fsync, file);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept {
    return Change(SYS_renameat2, fromFolder, from, toFolder, to, flags);
}

int rename(const char* from, const char* to) noexcept {
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int unlink(const char* path) noexcept {
    return Change(SYS_unlinkat, AT_FDCWD, path, 0);
}

}  // extern "C"

namespace Testing::Disk {

void KillAfter(int moments, std::function<void()> atKill) {
    killing = std::move(atKill);
    momentsLeft = moments;
}

int MomentsPassed() {
    return momentsPassed;
}

void InterruptSync(int syncs) {
    syncsBeforeInterrupt = syncs;
}

void SetReadOnly(bool isReadOnly) {
    isDiskReadOnly = isReadOnly;
}

void SetFull(bool isFull) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes, so it can be raised again.
    limit.rlim_cur = isFull ? 0 : limit.rlim_max;
    // Otherwise a write past the limit would end the process instead of failing.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace Testing::Disk
