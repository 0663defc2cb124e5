#pragma once

#include <atomic>
#include <cerrno>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/// Faults of the disk that a test injects under everything that reads and writes files through `Base::Files`
/// and `FileStream`, so that it can fail, or stop, a save at each of its steps in turn.
namespace Base::Files {

/// The calls that a fault can hit. A read is the opening of a file to read it; a write, each write to a file
/// and the opening of one to write it; a sync, the flush to the disk when a written file is closed; a rename,
/// any move; a delete, the removal of a file.
enum class Step { Read, Write, Sync, Rename, Delete };

const char* NameOf(Step step);

/// While one lives, every call of a `Step` is counted, and a call that a fault picks fails with an `IoError`
/// that names the path, or ends the process at once with `STOPPED_STATUS`, as a kill or a power cut would:
/// nothing is cleaned up and no buffer is flushed, so a test stops a save in a forked child and looks at the
/// files from the parent. Only one lives at a time; calls may come from any thread. Without one, each call
/// costs one load of a pointer.
class FaultyDisk {
public:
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
    ~FaultyDisk();

    FaultyDisk& Add(Fault fault);
    /// The `nth` call of `step`, or of any step, fails.
    FaultyDisk& FailAt(std::optional<Step> step, int nth, int error = EIO);
    /// Every call of `step` on a path that holds `pathPart` fails, as for a file that cannot be read.
    FaultyDisk& FailAll(Step step, std::string pathPart, int error = EIO);
    /// The process ends just before the `nth` call of any step.
    FaultyDisk& StopAt(int nth);

    /// The calls so far, each as "<step> <path>", in order.
    std::vector<std::string> Calls() const;

    enum class Ending { Done, Threw, Stopped };
    /// Runs `work` in a forked child with a faulty disk of its own, which `work` arms, and says how it ended.
    /// Call it with no faulty disk in use, from a thread that nothing else must serve: the child has no
    /// other.
    static Ending InChild(const std::function<void(FaultyDisk&)>& work);

    /// Called by each file operation: throws, ends the process, or returns.
    void Pass(Step step, const std::string& path);

private:
    struct Armed {
        Fault fault;
        int seen = 0;
    };

    mutable std::mutex _mutex;
    std::vector<Armed> _faults;
    std::vector<std::string> _calls;
};

}  // namespace Base::Files

namespace Base::Detail {

extern std::atomic<Files::FaultyDisk*> faultyDisk;

inline void PassFaultyDisk(Files::Step step, const std::string& path) {
    if (Files::FaultyDisk* disk = faultyDisk.load(std::memory_order_acquire)) {
        disk->Pass(step, path);
    }
}

}  // namespace Base::Detail
