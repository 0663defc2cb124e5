#include "engine/core/kept_file.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "base/statics.h"
#include "base/value.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

namespace Files = Base::Files;

std::string BackupOf(const std::string& path) {
    const std::string extension = Base::Path::Extension(path);
    return path.substr(0, path.size() - extension.size()) + "_bak" + extension;
}

/// Stands for a file whose erase has begun: while it is there, the twin is as good as gone.
std::string ErasedOf(const std::string& path) {
    return path + ".erased";
}

/// What this run knows of the saved files, by path, so that each instance of `KeptFile` for one file knows
/// it too, and each failure is said once rather than at each save.
struct Ledger {
    enum class Standing { Unknown, Read, HeldBack };

    std::mutex lock;
    /// The copies that could not be read, and could not be written, that the log has named.
    std::set<std::string> unreadable;
    std::set<std::string> unwritable;
    /// The folders whose saves carry no numbers, which the log has named.
    std::set<std::string> unstamped;
    std::map<std::string, Standing> files;

    /// Whether it is news.
    bool Report(std::set<std::string>& reported, const std::string& path) {
        const std::lock_guard guard(lock);
        return reported.insert(path).second;
    }

    void Forget(std::set<std::string>& reported, const std::string& path) {
        const std::lock_guard guard(lock);
        reported.erase(path);
    }

    Standing StandingOf(const std::string& path) {
        const std::lock_guard guard(lock);
        const auto found = files.find(path);
        return found == files.end() ? Standing::Unknown : found->second;
    }

    /// The standing before.
    Standing Set(const std::string& path, Standing standing) {
        const std::lock_guard guard(lock);
        return std::exchange(files[path], standing);
    }
};

Base::Static<Ledger> ledger;

/// Above every number either copy carries and above the clock's, so that no save is numbered below one
/// before it, even one that could not be read now or that a copy of the folder left unnumbered.
std::uint64_t NewGeneration(std::optional<std::uint64_t> highest) {
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const std::uint64_t clock = static_cast<std::uint64_t>(std::max<std::int64_t>(now.count(), 1));
    const std::uint64_t seen = highest.value_or(0);
    return seen < std::numeric_limits<std::uint64_t>::max() ? std::max(clock, seen + 1) : seen;
}

/// Why something under this name, which is not a file, cannot be read as one.
std::string NotAFile(const std::string& path) {
    return Files::FolderExists(path) ? "a folder is in its place" : "it is not a file";
}

/// Removes the file, or moves whatever else has its name out of the way.
void DeleteOrMakeWay(const std::string& path) {
    MakeWayForFile(path);
    Files::Delete(path);
}

}  // namespace

struct KeptFile::Copy {
    enum class State { Missing, Whole, Damaged, Unreadable };

    const std::string* path;
    State state = State::Missing;
    std::string text;
    /// Why it is damaged or unreadable.
    std::string why;
    /// Of a stamp that still fits its bytes and its name.
    std::optional<std::uint64_t> generation;
    /// Of whatever stamp it carries.
    std::optional<std::uint64_t> stamped;

    bool Is(State other) const { return state == other; }
};

KeptFile::KeptFile(std::string path, Check check)
    : _path(std::move(path)), _backupPath(BackupOf(_path)), _check(std::move(check)) {}

KeptFile::KeptFile(std::string path, std::string backupPath, Check check)
    : _path(std::move(path)), _backupPath(std::move(backupPath)), _check(std::move(check)) {}

bool KeptFile::Exists() const {
    return Files::Exists(_path) || (Files::Exists(_backupPath) && !Files::Exists(ErasedOf(_path)));
}

std::optional<std::string> KeptFile::Read() const {
    using State = Copy::State;
    using Standing = Ledger::Standing;
    const bool isErased = !FinishErase();
    const Copy file = Look(_path);
    const Copy twin = isErased ? Copy{&_backupPath} : Look(_backupPath);
    const bool isUnreadable = file.Is(State::Unreadable) || twin.Is(State::Unreadable);
    const bool isAnyWhole = file.Is(State::Whole) || twin.Is(State::Whole);
    const Standing before =
        ledger->Set(_path, isAnyWhole || !isUnreadable ? Standing::Read : Standing::HeldBack);
    if (before == Standing::HeldBack && isAnyWhole) {
        Log::Info(_path + " can be read again, and what it holds is used: nothing was saved over it.");
    }
    if (file.Is(State::Whole) && twin.Is(State::Whole)) {
        if (file.text == twin.text) {
            return file.text;
        }
        // Without numbers the order of the writes decides: the file is written first.
        const bool isTwinNewer = twin.generation && (!file.generation || *twin.generation > *file.generation);
        const Copy& used = isTwinNewer ? twin : file;
        const Copy& older = isTwinNewer ? file : twin;
        if (file.generation || twin.generation) {
            Log::Warning(_path + " and its copy " + _backupPath + " hold different saves: the newer, in " +
                         *used.path + ", is used, and " + *older.path + " is written anew from it.");
        } else {
            // As an earlier version of the game leaves them, which keeps the save before in the twin, or a
            // file system without extended attributes after a stop: nothing to worry about.
            Log::Info(_path + " and its copy " + _backupPath +
                      " hold different saves, and neither carries its save's number: " + _path +
                      ", which a save writes first, is used, and " + _backupPath +
                      " is written anew from it.");
        }
        Repair(older, used);
        return used.text;
    }
    for (const auto& [used, other] : {std::pair{&file, &twin}, std::pair{&twin, &file}}) {
        if (!used->Is(State::Whole)) {
            continue;
        }
        const std::string instead = "; " + *used->path + " is used instead";
        if (other->Is(State::Missing)) {
            if (other == &file) {
                Log::Warning(_path + " is missing" + instead + ".");
            }
            Repair(*other, *used);
        } else if (other->Is(State::Unreadable)) {
            if (ledger->Report(ledger->unreadable, *other->path)) {
                Log::Warning(*other->path + " cannot be read (" + other->why + "), and is left as it is" +
                             instead + ".");
            }
        } else if (SetAside(*other, instead)) {
            Repair(*other, *used);
        }
        return used->text;
    }
    // Nothing good is left, so the loss is an error. The bytes are kept for whoever can mend them.
    for (const Copy* copy : {&file, &twin}) {
        if (copy->Is(State::Damaged)) {
            try {
                Log::Error(*copy->path + " is damaged (" + copy->why + "), and was set aside as " +
                           Files::SetAside(*copy->path) + "; no good copy is left.");
            } catch (const Base::IoError& error) {
                Log::Error(*copy->path + " is damaged (" + copy->why +
                           "), no good copy is left, and it cannot be set aside: " + error.what());
            }
        } else if (copy->Is(State::Unreadable) && ledger->Report(ledger->unreadable, *copy->path)) {
            Log::Error(*copy->path + " cannot be read (" + copy->why +
                       "), and is left as it is, not written over; no other copy can be used.");
        }
    }
    return std::nullopt;
}

bool KeptFile::Write(Base::ByteView contents) const {
    using State = Copy::State;
    using Standing = Ledger::Standing;
    if (!FinishErase()) {
        throw Base::IoError("Cannot save " + _path + ": the erase of its last save cannot be finished.");
    }
    if (ledger->StandingOf(_path) == Standing::HeldBack) {
        return false;
    }
    const Copy copies[] = {Look(_path), Look(_backupPath)};
    const bool isUnreadable = copies[0].Is(State::Unreadable) || copies[1].Is(State::Unreadable);
    const bool isAnyWhole = copies[0].Is(State::Whole) || copies[1].Is(State::Whole);
    if (isUnreadable && !isAnyWhole && ledger->StandingOf(_path) == Standing::Unknown) {
        // Nothing of them was read in this run, and what cannot be read may be the last save, so what is
        // saved now was made without it.
        ledger->Set(_path, Standing::HeldBack);
        for (const Copy& copy : copies) {
            if (copy.Is(State::Unreadable) && ledger->Report(ledger->unreadable, *copy.path)) {
                Log::Warning(*copy.path + " cannot be read (" + copy.why +
                             "), and is left as it is: nothing is saved over it until it has been read.");
            }
        }
        return false;
    }
    if (!WriteCopies(copies, contents)) {
        return false;
    }
    ledger->Set(_path, Standing::Read);
    return true;
}

bool KeptFile::WriteCopies(const Copy (&copies)[2], Base::ByteView contents) const {
    using State = Copy::State;
    std::optional<std::uint64_t> highest;
    for (const Copy& copy : copies) {
        if (copy.stamped) {
            highest = std::max(highest.value_or(0), *copy.stamped);
        }
    }
    const std::uint64_t generation = NewGeneration(highest);
    std::vector<const Copy*> kept;
    std::vector<std::pair<const Copy*, std::string>> failed;
    bool isNews = false;
    for (const Copy& copy : copies) {
        if (copy.Is(State::Unreadable)) {
            if (ledger->Report(ledger->unreadable, *copy.path)) {
                Log::Warning(*copy.path + " cannot be read (" + copy.why +
                             "), and is left as it is, not written over.");
            }
            continue;
        }
        try {
            if (copy.Is(State::Damaged)) {
                // Throws when it cannot: the damaged bytes must not be written over.
                const std::string target = Files::SetAside(*copy.path);
                Log::Warning(*copy.path + " is damaged (" + copy.why + "), and was set aside as " + target +
                             " before the new save.");
            }
            if (!Files::WriteAtomically(*copy.path, contents, generation)) {
                const std::string folder = Base::Path::Folder(*copy.path);
                if (ledger->Report(ledger->unstamped, folder)) {
                    Log::Warning(
                        "Saves in " + folder +
                        " carry no save numbers, as its file system keeps no extended attributes: of "
                        "two copies of a file that differ, the file is used.");
                }
            }
            ledger->Forget(ledger->unwritable, *copy.path);
            kept.push_back(&copy);
        } catch (const Base::IoError& error) {
            isNews = ledger->Report(ledger->unwritable, *copy.path) || isNews;
            failed.emplace_back(&copy, error.what());
        }
    }
    if (failed.empty() || !isNews) {
        return !kept.empty();
    }
    if (kept.empty()) {
        std::string why = "Cannot save " + _path + ": ";
        for (const auto& [copy, reason] : failed) {
            why += (copy == failed.front().first ? "" : " ") + reason;
        }
        throw Base::IoError(why);
    }
    const auto& [copy, reason] = failed.front();
    Log::Warning(*copy->path + " could not be written (" + reason +
                 "), and holds the save before; the save is "
                 "kept in " +
                 *kept.front()->path + " alone.");
    return true;
}

bool KeptFile::IsHeldBack() const {
    return ledger->StandingOf(_path) == Ledger::Standing::HeldBack;
}

void KeptFile::Delete() const {
    const std::string erased = ErasedOf(_path);
    // The one step, whichever copy is there: from here on the save is gone, whatever stops the rest.
    for (const std::string* copy : {&_path, &_backupPath}) {
        if (Files::Exists(*copy)) {
            MakeWayForFile(erased);
            Files::MoveOver(*copy, erased);
            break;
        }
    }
    // A folder in the file's place would be taken for a damaged copy once the twin is gone.
    MakeWayForFile(_path);
    DeleteOrMakeWay(_backupPath);
    Files::Delete(erased);
    ledger->Set(_path, Ledger::Standing::Read);
}

KeptFile::Copy KeptFile::Look(const std::string& path) const {
    using State = Copy::State;
    Copy copy{&path};
    if (!Files::IsTaken(path)) {
        return copy;
    }
    if (!Files::Exists(path)) {
        copy.state = State::Damaged;
        copy.why = NotAFile(path);
        return copy;
    }
    try {
        // No save is that large, and its bytes read whole would fill the memory before any check.
        if (static_cast<std::uintmax_t>(Files::Size(path)) > Base::MAX_DOCUMENT_BYTES) {
            copy.state = State::Damaged;
            copy.why = "it is larger than " + std::to_string(Base::MAX_DOCUMENT_BYTES) + " bytes";
            copy.stamped = Files::StampedNumberOf(path);
            return copy;
        }
        const Base::Bytes bytes = Files::ReadBytes(path);
        copy.text = Base::TextOf(bytes);
        copy.generation = Files::GenerationOf(path, bytes);
        copy.stamped = Files::StampedNumberOf(path);
    } catch (const Base::FileNotFoundError&) {
        return copy;
    } catch (const Base::IoError& error) {
        copy.state = State::Unreadable;
        copy.why = error.what();
        copy.stamped = Files::StampedNumberOf(path);
        return copy;
    }
    ledger->Forget(ledger->unreadable, path);
    try {
        _check(copy.text);
        copy.state = State::Whole;
    } catch (const std::exception& error) {
        copy.state = State::Damaged;
        copy.why = *error.what() ? error.what() : "unreadable";
        copy.text.clear();
    }
    return copy;
}

bool KeptFile::FinishErase() const {
    const std::string erased = ErasedOf(_path);
    // Only a file stands for an erase: the erase moves the file there.
    if (!Files::Exists(erased)) {
        return true;
    }
    try {
        DeleteOrMakeWay(_backupPath);
        Files::Delete(erased);
        return true;
    } catch (const Base::IoError& error) {
        Log::Warning(_path +
                     " was being erased, and the erase cannot be finished: " + std::string(error.what()));
        return false;
    }
}

bool KeptFile::SetAside(const Copy& copy, const std::string& what) const {
    try {
        const std::string target = Files::SetAside(*copy.path);
        Log::Warning(*copy.path + " is damaged (" + copy.why + "), and was set aside as " + target + what +
                     ".");
        return true;
    } catch (const Base::IoError& error) {
        Log::Warning(*copy.path + " is damaged (" + copy.why + "), and cannot be set aside (" + error.what() +
                     ")" + what + ".");
        return false;
    }
}

void KeptFile::Repair(const Copy& copy, const Copy& from) const {
    try {
        Files::WriteAtomically(*copy.path, from.text, from.generation.value_or(0));
    } catch (const Base::IoError& error) {
        Log::Warning(*copy.path +
                     " could not be written anew, and stays as it is: " + std::string(error.what()));
    }
}

void MakeWayForFile(const std::string& path) {
    if (Files::IsTaken(path) && !Files::Exists(path)) {
        const std::string why = NotAFile(path);
        Log::Warning(path + " cannot be used (" + why + "), and was set aside as " + Files::SetAside(path) +
                     ".");
    }
}

void MakeWayForFolder(const std::string& path) {
    if (Files::IsTaken(path) && !Files::FolderExists(path)) {
        Log::Warning(path + " cannot be used (a folder belongs in its place), and was set aside as " +
                     Files::SetAside(path) + ".");
    }
}

}  // namespace Engine
