#pragma once

#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>

/// The one seam between the file functions of `Base::Files` and `FileStream` and the disk below them: hooks
/// that hear of each call before it is made and of each change once it is made. Nothing is installed in the
/// game; tests install a disk that fails or stops chosen calls. Without hooks, each call costs one load of a
/// pointer.
namespace Base::Files {

/// The calls that hooks hear of before they are made. A read is the opening of a file to read it; a write,
/// each write to a file and the opening of one to write it; a sync, the flush to the disk when a written file
/// is closed; a rename, any move; a delete, the removal of a file.
enum class Step { Read, Write, Sync, Rename, Delete };

/// The changes that hooks hear of once they are made: a file opened to be written, a file or a folder synced
/// to the disk, a move, a removal, a folder created or removed with all it holds.
enum class Change { Opened, Synced, Moved, Deleted, FolderSynced, FolderCreated, FolderDeleted };

class DiskHooks {
public:
    virtual ~DiskHooks() = default;

    /// Before each call of `step` on `path` ("<from> to <to>" for a move). What it throws, the call throws,
    /// and nothing is done.
    virtual void Pass(Step step, const std::string& path) = 0;
    /// Before each change of `path`, while it still holds what it held.
    virtual void Touch(const std::string& /*path*/) {}
    /// Once a change is made; `to` is the target of a move.
    virtual void Note(Change /*change*/, const std::string& /*path*/, const std::string& /*to*/) {}
    /// True to refuse extended attributes, as a file system that keeps none does.
    virtual bool KeepsNoAttributes() const { return false; }
    /// True to hide the extended attributes of the file at `path`, as the mode of a file that its user may
    /// not read hides them.
    virtual bool HidesAttributesOf(const std::string& /*path*/) const { return false; }
};

/// Puts `hooks` under every file function, from any thread, until `RemoveDiskHooks`; false, and nothing
/// changed, while other hooks are in place.
bool InstallDiskHooks(DiskHooks& hooks);
/// Takes `hooks` out, when they are the ones in place.
void RemoveDiskHooks(DiskHooks& hooks);

}  // namespace Base::Files

namespace Base::Detail {

extern std::atomic<Files::DiskHooks*> diskHooks;

inline void PassDiskHooks(Files::Step step, const std::string& path) {
    if (Files::DiskHooks* hooks = diskHooks.load(std::memory_order_acquire)) {
        hooks->Pass(step, path);
    }
}

inline void TouchDiskHooks(const std::string& path) {
    if (Files::DiskHooks* hooks = diskHooks.load(std::memory_order_acquire)) {
        hooks->Touch(path);
    }
}

inline void NoteDiskHooks(Files::Change change, const std::string& path, const std::string& to = {}) {
    if (Files::DiskHooks* hooks = diskHooks.load(std::memory_order_acquire)) {
        hooks->Note(change, path, to);
    }
}

/// Sets an extended attribute of the file at `path`, as `setxattr` does, unless the hooks refuse them.
inline int SetAttribute(const std::string& path, const char* name, const std::string& value) {
    if (Files::DiskHooks* hooks = diskHooks.load(std::memory_order_acquire);
        hooks && hooks->KeepsNoAttributes()) {
        errno = ENOTSUP;
        return -1;
    }
    return setxattr(path.c_str(), name, value.data(), value.size(), 0);
}

/// Reads an extended attribute of the file at `path`, as `getxattr` does, unless the hooks hide it.
inline ssize_t GetAttribute(const std::string& path, const char* name, void* value, std::size_t size) {
    if (Files::DiskHooks* hooks = diskHooks.load(std::memory_order_acquire);
        hooks && hooks->HidesAttributesOf(path)) {
        errno = EACCES;
        return -1;
    }
    return getxattr(path.c_str(), name, value, size);
}

inline std::atomic<std::uint64_t> syncCount = 0;
inline thread_local std::uint64_t syncCountOfThread = 0;

/// Syncs the open file or folder at `path` to the disk, again when a signal interrupts it, counts it for
/// `Files::SyncCount`, and tells the hooks once the disk holds it for good.
inline int Sync(int file, const std::string& path, Files::Change change) {
    syncCount.fetch_add(1, std::memory_order_relaxed);
    ++syncCountOfThread;
    int result = 0;
    do {
        result = fsync(file);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        NoteDiskHooks(change, path);
    }
    return result;
}

}  // namespace Base::Detail
