#include "engine/core/kept_file.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "base/errors.h"
#include "base/files.h"
#include "base/statics.h"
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

/// The copies that could not be read and have been reported, so that each save does not say it again.
struct Unreadable {
    std::mutex lock;
    std::set<std::string> paths;

    /// Whether it is news.
    bool Report(const std::string& path) {
        const std::lock_guard guard(lock);
        return paths.insert(path).second;
    }

    void Forget(const std::string& path) {
        const std::lock_guard guard(lock);
        paths.erase(path);
    }
};

Base::Static<Unreadable> unreadable;

Unreadable& UnreadableCopies() {
    return *unreadable;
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
    std::optional<std::uint64_t> generation;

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
    const bool isErased = !FinishErase();
    const Copy file = Look(_path);
    const Copy twin = isErased ? Copy{&_backupPath} : Look(_backupPath);
    if (file.Is(State::Whole) && twin.Is(State::Whole)) {
        if (file.text == twin.text) {
            return file.text;
        }
        // Without stamps the order of the writes decides: the file is written first.
        const bool isTwinNewer = twin.generation && (!file.generation || *twin.generation > *file.generation);
        const Copy& used = isTwinNewer ? twin : file;
        const Copy& older = isTwinNewer ? file : twin;
        if (file.generation || twin.generation) {
            Log::Warning(_path + " and its copy " + _backupPath + " hold different saves: the newer, in " +
                         *used.path + ", is used, and " + *older.path + " is written anew from it.");
        } else {
            Log::Warning(_path + " and its copy " + _backupPath +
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
            if (UnreadableCopies().Report(*other->path)) {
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
        } else if (copy->Is(State::Unreadable) && UnreadableCopies().Report(*copy->path)) {
            Log::Error(*copy->path + " cannot be read (" + copy->why +
                       "), and is left as it is, not written over; no other copy can be used.");
        }
    }
    return std::nullopt;
}

bool KeptFile::Write(Base::ByteView contents) const {
    using State = Copy::State;
    if (!FinishErase()) {
        throw Base::IoError("Cannot save " + _path + ": the erase of its last save cannot be finished.");
    }
    const Copy copies[] = {Look(_path), Look(_backupPath)};
    std::uint64_t generation = 0;
    for (const Copy& copy : copies) {
        generation = std::max(generation, copy.generation.value_or(0));
    }
    ++generation;
    const Copy* kept = nullptr;
    for (const Copy& copy : copies) {
        const std::string withoutIt = kept ? "; the save is kept in " + *kept->path + " alone" : "";
        try {
            if (copy.Is(State::Unreadable)) {
                if (UnreadableCopies().Report(*copy.path)) {
                    Log::Warning(*copy.path + " cannot be read (" + copy.why +
                                 "), and is left as it is, not written over" + withoutIt + ".");
                }
                continue;
            }
            if (copy.Is(State::Damaged)) {
                // Throws when it cannot: the damaged bytes must not be written over.
                const std::string target = Files::SetAside(*copy.path);
                Log::Warning(*copy.path + " is damaged (" + copy.why + "), and was set aside as " + target +
                             " before the new save.");
            }
            Files::WriteAtomically(*copy.path, contents, generation);
            kept = kept ? kept : &copy;
        } catch (const Base::IoError& error) {
            if (!kept) {
                throw;
            }
            Log::Warning(*copy.path + " could not be written, and holds the save before (" +
                         std::string(error.what()) + ")" + withoutIt + ".");
        }
    }
    // Only copies that cannot be read stop every write, and each has been reported once.
    return kept != nullptr;
}

void KeptFile::Delete() const {
    const std::string erased = ErasedOf(_path);
    // A folder in the file's place would be taken for a damaged copy once the twin is gone.
    MakeWayForFile(_path);
    if (Files::Exists(_path)) {
        MakeWayForFile(erased);
        // The one step: from here on the save is gone, whatever stops the rest.
        Files::MoveOver(_path, erased);
    }
    DeleteOrMakeWay(_backupPath);
    Files::Delete(erased);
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
        const Base::Bytes bytes = Files::ReadBytes(path);
        copy.text = Base::TextOf(bytes);
        copy.generation = Files::GenerationOf(path, bytes);
    } catch (const Base::FileNotFoundError&) {
        return copy;
    } catch (const Base::IoError& error) {
        copy.state = State::Unreadable;
        copy.why = error.what();
        return copy;
    }
    UnreadableCopies().Forget(path);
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

}  // namespace Engine
