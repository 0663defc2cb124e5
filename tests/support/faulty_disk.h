#pragma once

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/disk_hooks.h"

/// Faults of the disk that a test injects under everything that reads and writes files through `Base::Files`
/// and `FileStream`, through the disk's hooks, so that it can fail, or stop, a save at each of its steps in
/// turn. It stands in the namespace of the file functions that it hooks.
namespace Base::Files {

const char* NameOf(Step step);

/// A file as the disk holds it for good: its bytes and its extended attributes, by name.
struct SyncedFile {
    Bytes bytes;
    std::map<std::string, std::string> attributes;
};

/// While one lives, every call of a `Step` is counted, and a call that a fault picks fails with an `IoError`
/// that names the path, or ends the process at once with `STOPPED_STATUS`, as a kill would: nothing is
/// cleaned up and no buffer is flushed, so a test stops a save in a forked child and looks at the files from
/// the parent. After `LoseUnsyncedAtStop` a stop is a power cut instead. Only one lives at a time, and no
/// other hooks beside it; calls may come from any thread.
class FaultyDisk final : public DiskHooks {
public:
    using Change = Files::Change;

    static constexpr int STOPPED_STATUS = 75;

    struct Fault {
        /// Any step when empty.
        std::optional<Step> step;
        /// Any path when empty, else only the calls whose path holds this text.
        std::string pathPart;
        /// The first call it hits, counted from 1 among the calls that it could hit.
        int from = 1;
        /// The number of calls it hits from there; 0 for all.
        int count = 1;
        /// The `errno` of the failure; 0 stops the process instead.
        int error = EIO;
    };

    FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;
    ~FaultyDisk() override;

    FaultyDisk& Add(Fault fault);
    /// The `nth` call of `step`, or of any step, fails.
    FaultyDisk& FailAt(std::optional<Step> step, int nth, int error = EIO);
    /// Every call of `step` on a path that holds `pathPart` fails, as for a file that cannot be read.
    FaultyDisk& FailAll(Step step, std::string pathPart, int error = EIO);
    /// The process ends just before the `nth` call of any step.
    FaultyDisk& StopAt(int nth);

    /// From now on the disk keeps a journal of what a power cut would leave, and a stop first puts every file
    /// and folder that was touched since back to it: a file holds the bytes and attributes of its last sync
    /// (none for a file never synced), and a name in a folder stands as it stood at the folder's last sync,
    /// so that a file created, renamed or deleted since is back as it was. A file or folder untouched since
    /// is taken to be synced. Moves of folders and removals of whole folders are taken to reach the disk at
    /// once. Call it before anything is written.
    FaultyDisk& LoseUnsyncedAtStop();
    /// What a power cut now would leave in place of each file touched since `LoseUnsyncedAtStop`, by path;
    /// none where it would leave no file. Files that are not named are left as they are.
    std::map<std::string, std::optional<SyncedFile>> AfterPowerCut() const;
    /// From now on extended attributes cannot be set, as on a file system that keeps none.
    FaultyDisk& KeepNoAttributes();
    bool KeepsNoAttributes() const override { return _keepsNoAttributes.load(std::memory_order_acquire); }
    /// The file at `path`, and no other, is one that its user may not read, as with mode 000: it cannot be
    /// opened to be read (`EACCES`), and its extended attributes are hidden too. With `isEveryBeginning`,
    /// so is every file whose path begins with `path`.
    FaultyDisk& LockOut(const std::string& path, bool isEveryBeginning = false);
    bool HidesAttributesOf(const std::string& path) const override;
    /// While it lives, the wall clock of the process (`CLOCK_REALTIME`, which `std::chrono::system_clock`
    /// reads) is that far behind, as after a player set it back.
    FaultyDisk& SetClockBack(std::chrono::seconds behind);

    /// The calls so far, each as "<step> <path>", in order.
    std::vector<std::string> Calls() const;

    enum class Ending { Done, Threw, Stopped };
    /// Runs `work` in a forked child with a faulty disk of its own, which `work` arms, and says how it ended.
    /// Call it with no faulty disk in use, from a thread that nothing else must serve: the child has no
    /// other.
    static Ending InChild(const std::function<void(FaultyDisk&)>& work);

    /// Called by each file operation: throws, ends the process, or returns.
    void Pass(Step step, const std::string& path) override;

    /// What the file operations tell the journal, each once the change is made. `Touch` comes before it, for
    /// each path that it changes, so that the journal learns what the path held until then.
    void Touch(const std::string& path) override;
    void Note(Change change, const std::string& path, const std::string& to) override;

private:
    struct Armed {
        Fault fault;
        int seen = 0;
    };
    enum class Kind { File, Folder, Other };
    /// What a file or folder holds for good; the same one while it is moved from name to name.
    struct Node {
        Kind kind = Kind::File;
        SyncedFile synced;
    };
    /// A name, by what it stood for at its folder's last sync and what it stands for now; null for nothing.
    struct Entry {
        std::shared_ptr<Node> synced, now;
    };

    bool IsJournaling() const { return _isJournaling.load(std::memory_order_acquire); }
    Entry& EntryOf(const std::string& path);
    /// Each name in the journal with what a power cut leaves there, parents before what they hold.
    std::vector<std::pair<std::string, const Node*>> Cut() const;
    [[noreturn]] void CutPower();

    mutable std::mutex _mutex;
    std::vector<Armed> _faults;
    std::vector<std::string> _calls;
    std::atomic<bool> _isJournaling = false;
    std::atomic<bool> _keepsNoAttributes = false;
    /// Of whole paths, and of beginnings, each with what they lock out.
    std::vector<std::pair<std::string, bool>> _lockedOut;
    bool IsLockedOut(const std::string& path) const;
    std::map<std::string, Entry> _journal;
};

}  // namespace Base::Files
