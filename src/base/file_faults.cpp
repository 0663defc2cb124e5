/*
 * Decides for each file step whether it goes on, throws or ends the process. The constructor
 * publishes the disk through one process-wide pointer, and the destructor clears it. `Pass`
 * records the call and matches it against the faults under the mutex, then acts on the result.
 * `InChild` does this in a forked process and reads the outcome from its exit status.
 */
#include "base/file_faults.h"

#include <sys/wait.h>
#include <unistd.h>

#include "base/errors.h"
#include "base/io_failure.h"

namespace Base::Detail {

std::atomic<Files::FaultyDisk*> faultyDisk = nullptr;

}  // namespace Base::Detail

namespace Base::Files {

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
    FaultyDisk* none = nullptr;
    // Succeeds only from null. A second disk throws here, and since its constructor never
    // finished, its destructor does not run and clear the first one's pointer.
    if (!Detail::faultyDisk.compare_exchange_strong(none, this)) {
        throw InvalidOperationError("Only one faulty disk can be in use at a time.");
    }
}

FaultyDisk::~FaultyDisk() {
    Detail::faultyDisk.store(nullptr);
}

FaultyDisk& FaultyDisk::Add(Fault fault) {
    const std::lock_guard lock(_mutex);
    _faults.push_back({std::move(fault)});
    return *this;
}

FaultyDisk& FaultyDisk::FailAt(std::optional<Step> step, int nth, int error) {
    return Add({step, {}, nth, 1, error});
}

FaultyDisk& FaultyDisk::FailAll(Step step, std::string pathPart, int error) {
    return Add({step, std::move(pathPart), 1, 0, error});
}

FaultyDisk& FaultyDisk::StopAt(int nth) {
    return Add({{}, {}, nth, 1, 0});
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
        try {
            // The fork copies the pointer too, so a disk in use in the parent makes this throw,
            // which ends as `THREW`.
            FaultyDisk disk;
            work(disk);
        } catch (...) {
            status = THREW;
        }
        // Skips exit handlers and the stdio buffers copied from the parent, whose text could
        // otherwise come out twice.
        _exit(status);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status)) {
        throw InvalidOperationError("The child process ended by a signal.");
    }
    return WEXITSTATUS(status) == STOPPED_STATUS ? Ending::Stopped
           : WEXITSTATUS(status) == DONE         ? Ending::Done
                                                 : Ending::Threw;
}

void FaultyDisk::Pass(Step step, const std::string& path) {
    // -1 lets the call through, as 0 already means a stop.
    int error = -1;
    {
        const std::lock_guard lock(_mutex);
        _calls.push_back(std::string(NameOf(step)) + " " + path);
        for (Armed& armed : _faults) {
            const Fault& fault = armed.fault;
            if ((fault.step && *fault.step != step) || path.find(fault.pathPart) == path.npos) {
                continue;
            }
            // Counted even when an earlier fault has picked the call, so no fault shifts another's
            // numbering; the first added wins. With `from` 3 and `count` 2, the third and fourth
            // matching calls are hit, and the fifth passes.
            ++armed.seen;
            if (error < 0 && armed.seen >= fault.from &&
                (fault.count == 0 || armed.seen < fault.from + fault.count)) {
                error = fault.error;
            }
        }
    }
    if (error == 0) {
        _exit(STOPPED_STATUS);
    }
    if (error > 0) {
        Detail::ThrowIoFailure(NameOf(step), path, error);
    }
}

}  // namespace Base::Files
