/*
 * Registers as the process's disk hooks, makes chosen file steps fail or end the process, and
 * works out what a power cut would leave on the disk. Pass notes each step and applies the armed
 * faults. Once journaling is on, Touch and Note keep for each path what it holds now and what has
 * been synced, and CutPower writes the synced state back before the process ends. InChild runs
 * such work in a forked process, so that a stop does not end the test itself. One mutex guards the
 * calls, faults and journal.
 */
#include "support/faulty_disk.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/errors.h"
#include "base/io_failure.h"

namespace {

/// How far the wall clock is set back, in nanoseconds.
std::atomic<std::int64_t> clockBehind = 0;

}  // namespace

/// Stands in for the C library's, which it calls, so that a test can set the wall clock back for everything
/// in the process that reads it.
extern "C" int clock_gettime(clockid_t clock, timespec* time) {
    using Real = int (*)(clockid_t, timespec*);
    // RTLD_NEXT finds the definition after this one; a call by name would come back here without
    // end.
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "clock_gettime"));
    const int result = real(clock, time);
    const std::int64_t behind = clockBehind.load(std::memory_order_relaxed);
    // Other clocks, such as the monotonic one, are left alone, so timeouts measured by them keep
    // running as usual.
    if (result == 0 && behind != 0 && clock == CLOCK_REALTIME) {
        constexpr std::int64_t SECOND = 1'000'000'000;
        // Worked out in nanoseconds and split again: 100.5 s set back by 30 s is 70,500,000,000,
        // or 70 s and 500,000,000 ns.
        const std::int64_t now = std::int64_t{time->tv_sec} * SECOND + time->tv_nsec - behind;
        time->tv_sec = static_cast<time_t>(now / SECOND);
        time->tv_nsec = static_cast<long>(now % SECOND);
    }
    return result;
}

namespace Base::Files {

namespace {

namespace fs = std::filesystem;

/// One spelling for each path, so that a folder's sync finds every name in it.
std::string Normal(const std::string& path) {
    // "./a//b/" becomes "a/b", and "/" stays. The current folder becomes an empty string, which is
    // also what ParentOf gives for a bare name such as "a".
    std::string normal = fs::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.ends_with('/')) {
        normal.pop_back();
    }
    return normal == "." ? std::string() : normal;
}

std::string ParentOf(const std::string& normal) {
    return fs::path(normal).parent_path().string();
}

bool IsInside(const std::string& path, const std::string& folder) {
    // The slash is checked so that "a/bc" does not count as inside "a/b".
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

// Turns the -1 of a failed call into 0, so attributes that can't be read count as absent or empty.
std::size_t Size(ssize_t count) {
    return static_cast<std::size_t>(std::max<ssize_t>(count, 0));
}

std::vector<std::string> AttributeNames(int descriptor) {
    // The first call asks for the size, the second fills the buffer. The names come one after
    // another, each ended by a zero byte: for "user.a" and "user.b" the loop starts at 0 and 7 and
    // ends at 14.
    std::string names(Size(flistxattr(descriptor, nullptr, 0)), '\0');
    names.resize(Size(flistxattr(descriptor, names.data(), names.size())));
    std::vector<std::string> list;
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        list.emplace_back(names.c_str() + at);
    }
    return list;
}

/// Read past the file functions, which would pass the faulty disk again.
SyncedFile ReadForGood(const std::string& path) {
    SyncedFile file;
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return file;
    }
    std::uint8_t chunk[16 * 1024];
    for (ssize_t count; (count = read(descriptor, chunk, sizeof chunk)) != 0;) {
        // An interrupted read is tried again and adds no bytes; any other error ends the reading
        // with what was read so far.
        if (count < 0 && errno != EINTR) {
            break;
        }
        file.bytes.insert(file.bytes.end(), chunk, chunk + std::max<ssize_t>(count, 0));
    }
    for (const std::string& name : AttributeNames(descriptor)) {
        std::string value(Size(fgetxattr(descriptor, name.c_str(), nullptr, 0)), '\0');
        value.resize(Size(fgetxattr(descriptor, name.c_str(), value.data(), value.size())));
        file.attributes[name] = value;
    }
    close(descriptor);
    return file;
}

void WriteBack(const std::string& path, const SyncedFile& file) {
    std::error_code ignored;
    // A folder may have taken the file's name since the sync. The status is that of the path
    // itself, so a link to a folder is not taken for one.
    if (fs::is_directory(fs::symlink_status(path, ignored))) {
        fs::remove_all(path, ignored);
    }
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return;
    }
    // A write may take fewer bytes than it was given, so the rest is offered again.
    for (std::size_t written = 0; written < file.bytes.size();) {
        const ssize_t count = write(descriptor, file.bytes.data() + written, file.bytes.size() - written);
        if (count < 0 && errno != EINTR) {
            break;
        }
        written += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
    }
    // Attributes set since the last sync must not outlive the cut, so all are removed before the
    // synced ones are set.
    for (const std::string& name : AttributeNames(descriptor)) {
        fremovexattr(descriptor, name.c_str());
    }
    for (const auto& [name, value] : file.attributes) {
        fsetxattr(descriptor, name.c_str(), value.data(), value.size(), 0);
    }
    close(descriptor);
}

}  // namespace

const char* NameOf(Step step) {
    switch (step) {
        case Step::Read:
            return "read";
        case Step::Write:
            return "write";
        case Step::Sync:
            return "sync";
        case Step::Rename:
            return "rename";
        case Step::Delete:
            return "delete";
    }
    return "touch";
}

FaultyDisk::FaultyDisk() {
    if (!InstallDiskHooks(*this)) {
        throw InvalidOperationError("Only one faulty disk can be in use at a time.");
    }
}

FaultyDisk::~FaultyDisk() {
    RemoveDiskHooks(*this);
    // The offset belongs to the whole process and would otherwise outlast this disk.
    clockBehind.store(0, std::memory_order_relaxed);
}

FaultyDisk& FaultyDisk::Add(Fault fault) {
    const std::lock_guard lock(_mutex);
    _faults.push_back({std::move(fault)});
    return *this;
}

FaultyDisk& FaultyDisk::FailAt(std::optional<Step> step, int nth, int error) {
    // The third value is the first matching call to fail and the fourth how many fail from there.
    // The empty path part matches any path, and an empty step any step.
    return Add({step, {}, nth, 1, error});
}

FaultyDisk& FaultyDisk::FailAll(Step step, std::string pathPart, int error) {
    // A count of 0 has no end: every matching call fails from the first on.
    return Add({step, std::move(pathPart), 1, 0, error});
}

FaultyDisk& FaultyDisk::StopAt(int nth) {
    // An error of 0 stands for ending the process instead of throwing.
    return Add({{}, {}, nth, 1, 0});
}

FaultyDisk& FaultyDisk::KeepNoAttributes() {
    _keepsNoAttributes.store(true, std::memory_order_release);
    return *this;
}

// Locking every beginning with "a/b/" covers "a/b/c", but neither "a/b" nor "a/bc".
FaultyDisk& FaultyDisk::LockOut(const std::string& path, bool isEveryBeginning) {
    const std::lock_guard lock(_mutex);
    // A normal path loses a slash at its end, which a beginning keeps.
    _lockedOut.emplace_back(isEveryBeginning ? path : Normal(path), isEveryBeginning);
    return *this;
}

// Takes no lock itself: both callers already hold the mutex.
bool FaultyDisk::IsLockedOut(const std::string& path) const {
    const std::string normal = Normal(path);
    return std::ranges::any_of(_lockedOut, [&](const auto& locked) {
        return locked.second ? normal.starts_with(locked.first) : normal == locked.first;
    });
}

bool FaultyDisk::HidesAttributesOf(const std::string& path) const {
    const std::lock_guard lock(_mutex);
    return IsLockedOut(path);
}

FaultyDisk& FaultyDisk::SetClockBack(std::chrono::seconds behind) {
    clockBehind.store(std::chrono::nanoseconds(behind).count(), std::memory_order_relaxed);
    return *this;
}

FaultyDisk& FaultyDisk::LoseUnsyncedAtStop() {
    // Has to come before the changes of interest, since the journal takes whatever it finds at its
    // first sight of a path as synced.
    _isJournaling.store(true, std::memory_order_release);
    return *this;
}

std::map<std::string, std::optional<SyncedFile>> FaultyDisk::AfterPowerCut() const {
    const std::lock_guard lock(_mutex);
    std::map<std::string, std::optional<SyncedFile>> files;
    // A path without a value would not exist after the cut. Folders and other kinds that would
    // remain are left out.
    for (const auto& [path, node] : Cut()) {
        if (!node) {
            files[path] = std::nullopt;
        } else if (node->kind == Kind::File) {
            files[path] = node->synced;
        }
    }
    return files;
}

// Records the path as it stands, so it must come before a change: a file first seen after its
// creation would count as having been there, synced, all along.
void FaultyDisk::Touch(const std::string& path) {
    if (IsJournaling()) {
        const std::lock_guard lock(_mutex);
        EntryOf(Normal(path));
    }
}

// Looks at the disk only the first time a path is named; later calls return the entry as the
// journal has it. A path that does not exist gets an entry with neither state. The caller holds
// the mutex.
FaultyDisk::Entry& FaultyDisk::EntryOf(const std::string& normal) {
    const auto [found, isNew] = _journal.try_emplace(normal);
    if (isNew) {
        struct stat status {};
        if (lstat(normal.empty() ? "." : normal.c_str(), &status) == 0) {
            const Kind kind = S_ISREG(status.st_mode)   ? Kind::File
                              : S_ISDIR(status.st_mode) ? Kind::Folder
                                                        : Kind::Other;
            const auto node = std::make_shared<Node>(Node{kind, {}});
            if (kind == Kind::File) {
                node->synced = ReadForGood(normal);
            }
            // Both states share one node. The entry tells which file the name leads to, now and
            // after a cut, while the node holds the file's synced contents, so names and contents
            // become lasting separately.
            found->second = {node, node};
        }
    }
    return found->second;
}

void FaultyDisk::Note(Change change, const std::string& path, const std::string& to) {
    if (!IsJournaling()) {
        return;
    }
    const std::lock_guard lock(_mutex);
    const std::string normal = Normal(path);
    if (change == Change::FolderSynced) {
        for (auto& [name, entry] : _journal) {
            // Syncing a folder makes lasting the names directly in it, not those deeper down. The
            // empty name is its own parent and must not count as its own content.
            if (ParentOf(name) == normal && !name.empty()) {
                entry.synced = entry.now;
            }
        }
        return;
    }
    if (change == Change::FolderDeleted) {
        // Deleting a folder is taken as lasting at once, for it and for all that the journal knows
        // inside it.
        for (auto& [name, entry] : _journal) {
            if (name == normal || IsInside(name, normal)) {
                entry = {};
            }
        }
        return;
    }
    Entry& entry = EntryOf(normal);
    if (change == Change::Opened && !entry.now) {
        // A new file has no synced state for its name yet. Even if its contents are synced, a cut
        // removes it unless its folder is synced too.
        entry.now = std::make_shared<Node>();
    } else if (change == Change::Synced && entry.now && entry.now->kind == Kind::File) {
        entry.now->synced = ReadForGood(normal);
    } else if (change == Change::Deleted) {
        // The synced node stays, so the file comes back after a cut until its folder is synced.
        entry.now = nullptr;
    } else if (change == Change::FolderCreated) {
        entry.now = std::make_shared<Node>(Node{Kind::Folder, {}});
    } else if (change == Change::Moved) {
        const std::string target = Normal(to);
        Entry& moved = EntryOf(target);
        // For a file only the present state moves. If "a.tmp" is renamed to "a" and the power goes
        // before the folder is synced, "a" has its former contents again.
        moved.now = std::exchange(entry.now, nullptr);
        if (moved.now && moved.now->kind != Kind::File) {
            // What a folder holds moves with it, and the journal knows only the names it was told of.
            entry.synced = nullptr;
            // A moved folder counts as synced under its new name at once, unlike a moved file.
            moved.synced = moved.now;
            // The entries are taken out first and added afterwards, so the loop never meets the
            // ones it adds. Moving "a" to "b" turns "a/x" into "b/x".
            std::vector<std::pair<std::string, Entry>> inside;
            for (auto held = _journal.begin(); held != _journal.end();) {
                if (IsInside(held->first, normal)) {
                    inside.emplace_back(target + held->first.substr(normal.size()), held->second);
                    held = _journal.erase(held);
                } else {
                    ++held;
                }
            }
            for (auto& [name, held] : inside) {
                // The names inside become lasting with the move, but each file keeps the contents
                // of its own last sync.
                _journal[name] = {held.now, held.now};
            }
        }
    }
}

std::vector<std::pair<std::string, const FaultyDisk::Node*>> FaultyDisk::Cut() const {
    std::vector<std::pair<std::string, const Node*>> cut;
    std::vector<std::string> gone;
    // In the order of the map a folder comes before what it holds.
    for (const auto& [path, entry] : _journal) {
        // A synced name is lost if a folder above it is: when "d" was never synced in its parent,
        // "d/f" goes as well. The returned nodes belong to the journal, so callers hold the mutex
        // while they use them.
        const bool isInGoneFolder =
            std::ranges::any_of(gone, [&](const std::string& folder) { return IsInside(path, folder); });
        const Node* node = isInGoneFolder ? nullptr : entry.synced.get();
        if (!node) {
            gone.push_back(path);
        }
        cut.emplace_back(path, node);
    }
    return cut;
}

void FaultyDisk::CutPower() {
    const std::lock_guard lock(_mutex);
    // Folders come before their contents here, so a folder is there again before its files are
    // written. Nodes that are neither file nor folder are left as they are.
    for (const auto& [path, node] : Cut()) {
        std::error_code ignored;
        if (!node) {
            fs::remove_all(path, ignored);
        } else if (node->kind == Kind::Folder) {
            // A folder that still stands is kept, with whatever it holds that the journal does not
            // know.
            if (!fs::is_directory(fs::symlink_status(path, ignored))) {
                fs::remove_all(path, ignored);
                fs::create_directory(path, ignored);
            }
        } else if (node->kind == Kind::File) {
            WriteBack(path, node->synced);
        }
    }
    // Ends at once, without destructors or exit handlers that could still write files.
    _exit(STOPPED_STATUS);
}

std::vector<std::string> FaultyDisk::Calls() const {
    const std::lock_guard lock(_mutex);
    return _calls;
}

FaultyDisk::Ending FaultyDisk::InChild(const std::function<void(FaultyDisk&)>& work) {
    constexpr int DONE = 0, THREW = 1;
    const pid_t child = fork();
    if (child < 0) {
        Detail::ThrowIoFailure("start", "a child process");
    }
    if (child == 0) {
        int status = DONE;
        // Nothing may be thrown out of this block, or the child would go on running the caller's
        // code as a second copy of the test.
        try {
            FaultyDisk disk;
            work(disk);
        } catch (...) {
            status = THREW;
        }
        // Skips the exit handlers and buffered output that the child copied from its parent.
        _exit(status);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status)) {
        throw InvalidOperationError("The child process ended by a signal.");
    }
    // Any exit status other than these two, such as one set by the work itself, counts as Threw.
    return WEXITSTATUS(status) == STOPPED_STATUS ? Ending::Stopped
           : WEXITSTATUS(status) == DONE         ? Ending::Done
                                                 : Ending::Threw;
}

void FaultyDisk::Pass(Step step, const std::string& path) {
    // -1 means no fault, 0 a stop, and a positive value the error number to throw.
    int error = -1;
    {
        const std::lock_guard lock(_mutex);
        // Noted before any fault applies, so the call that fails or stops is in the list too.
        _calls.push_back(std::string(NameOf(step)) + " " + path);
        for (Armed& armed : _faults) {
            const Fault& fault = armed.fault;
            if ((fault.step && *fault.step != step) || path.find(fault.pathPart) == path.npos) {
                continue;
            }
            // Counted even when an earlier fault has already decided the outcome, so each fault's
            // numbering stays true to the calls. From 3 with a count of 1, the third match fails
            // and the fourth does not.
            ++armed.seen;
            if (error < 0 && armed.seen >= fault.from &&
                (fault.count == 0 || armed.seen < fault.from + fault.count)) {
                error = fault.error;
            }
        }
        // A locked path refuses reading alone, and an armed fault goes before it.
        if (error < 0 && step == Step::Read && IsLockedOut(path)) {
            error = EACCES;
        }
    }
    // Handled after the block above has released the mutex, because CutPower locks it again.
    if (error == 0) {
        if (IsJournaling()) {
            CutPower();
        }
        _exit(STOPPED_STATUS);
    }
    if (error > 0) {
        Detail::ThrowIoFailure(NameOf(step), path, error);
    }
}

}  // namespace Base::Files
