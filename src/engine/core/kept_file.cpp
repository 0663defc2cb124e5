#include "engine/core/kept_file.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "base/statics.h"
#include "base/type.h"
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

/// Holds a save made while neither copy could be read, nor set aside to free its place, until a save can be
/// kept in them again.
std::string HeldOf(const std::string& path) {
    return path + ".held";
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
    /// Digests of the texts that the callers hold of each file, read or saved in this run: a copy that holds
    /// one of them has nothing to take up.
    std::map<std::string, std::set<std::size_t>> known;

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

    void Know(const std::string& path, const std::string& text) {
        const std::lock_guard guard(lock);
        known[path].insert(std::hash<std::string>()(text));
    }

    bool Knows(const std::string& path, const std::string& text) {
        const std::lock_guard guard(lock);
        const auto found = known.find(path);
        return found != known.end() && found->second.contains(std::hash<std::string>()(text));
    }

    void ForgetTexts(const std::string& path) {
        const std::lock_guard guard(lock);
        known.erase(path);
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
    /// Made while the other copy could not be read, so it holds nothing of that one.
    bool isAlone = false;

    bool Is(State other) const { return state == other; }
};

KeptFile::KeptFile(std::string path, Check check, TakeUp takeUp)
    : _path(std::move(path)),
      _backupPath(BackupOf(_path)),
      _heldPath(HeldOf(_path)),
      _check(std::move(check)),
      _takeUp(std::move(takeUp)) {}

KeptFile::KeptFile(std::string path, std::string backupPath, Check check, TakeUp takeUp)
    : _path(std::move(path)),
      _backupPath(std::move(backupPath)),
      _heldPath(HeldOf(_path)),
      _check(std::move(check)),
      _takeUp(std::move(takeUp)) {}

bool KeptFile::Exists() const {
    return Files::Exists(_path) ||
           ((Files::Exists(_backupPath) || Files::Exists(_heldPath)) && !Files::Exists(ErasedOf(_path)));
}

std::optional<std::string> KeptFile::Read() const {
    using State = Copy::State;
    using Standing = Ledger::Standing;
    const bool isErased = !FinishErase();
    const Copy file = Look(_path);
    const Copy twin = isErased ? Copy{&_backupPath} : Look(_backupPath);
    const Copy held = isErased ? Copy{&_heldPath} : Look(_heldPath);
    const bool isHeldBack = ledger->StandingOf(_path) == Standing::HeldBack;
    std::optional<std::string> text = ReadCopies(file, twin);
    if (held.Is(State::Unreadable)) {
        LeaveUnreadable(held, "; it waits for a read", false);
        return text;
    }
    if (held.Is(State::Damaged)) {
        SetAside(held, "", false);
        return text;
    }
    if (!held.Is(State::Whole) || !IsNewest(held, file, twin)) {
        if (held.Is(State::Whole) && !isHeldBack) {
            // A later save has taken it up.
            DropHeld();
        }
        return text;
    }
    if (!text) {
        if (!isHeldBack) {
            ledger->Know(_path, held.text);
        }
        return held.text;
    }
    const std::string joined = held.isAlone ? Join(*text, held.text) : held.text;
    if (!isHeldBack) {
        Log::Info(_heldPath + " was saved while " + _path + " and " + _backupPath +
                  " could not be read, and is taken up into them.");
        ledger->Know(_path, joined);
        try {
            const Copy copies[] = {Look(_path), Look(_backupPath)};
            const bool isAlone =
                std::ranges::any_of(copies, [](const Copy& copy) { return copy.Is(State::Unreadable); });
            if (WriteCopies(copies, joined, isAlone, held.stamped)) {
                DropHeld();
            }
        } catch (const Base::IoError& error) {
            Log::Warning(_path + " stays as it is, as neither copy can be written: " + error.what());
        }
    }
    return joined;
}

std::optional<std::string> KeptFile::ReadCopies(const Copy& file, const Copy& twin) const {
    using State = Copy::State;
    using Standing = Ledger::Standing;
    const bool isUnreadable = file.Is(State::Unreadable) || twin.Is(State::Unreadable);
    const bool isAloneBesideUnreadable =
        isUnreadable && ((file.Is(State::Whole) && file.isAlone) || (twin.Is(State::Whole) && twin.isAlone));
    const bool isAnyWhole = file.Is(State::Whole) || twin.Is(State::Whole);
    // Held back, the caller's next save takes up what is there, so nothing is written or taken for read here.
    const bool isHeldBack = ledger->StandingOf(_path) == Standing::HeldBack;
    if (!isHeldBack) {
        ledger->Set(_path, (isAnyWhole && !isAloneBesideUnreadable) || !isUnreadable ? Standing::Read
                                                                                     : Standing::HeldBack);
    }
    const auto used = [&](std::string text) {
        if (!isHeldBack) {
            ledger->Know(_path, text);
        }
        return std::optional(std::move(text));
    };
    if (file.Is(State::Whole) && twin.Is(State::Whole)) {
        if (file.text == twin.text) {
            return used(file.text);
        }
        // Without numbers the order of the writes decides: the file is written first.
        const bool isTwinNewer = twin.generation && (!file.generation || *twin.generation > *file.generation);
        const Copy& newer = isTwinNewer ? twin : file;
        const Copy& older = isTwinNewer ? file : twin;
        if (newer.isAlone) {
            // The newer save was made while the older could not be read: neither holds all of what was saved.
            const std::string joined = Join(older.text, newer.text);
            if (!isHeldBack) {
                Log::Info(*newer.path + " was saved while " + *older.path +
                          " could not be read, and what both hold is taken up into both.");
                const Copy copies[] = {file, twin};
                try {
                    WriteCopies(copies, joined, false, std::nullopt);
                } catch (const Base::IoError& error) {
                    Log::Warning(_path + " stays as it is, as neither copy can be written: " + error.what());
                }
            }
            return used(joined);
        }
        if (file.generation || twin.generation) {
            Log::Warning(_path + " and its copy " + _backupPath + " hold different saves: the newer, in " +
                         *newer.path + ", is used, and " + *older.path + " is written anew from it.");
        } else {
            // As an earlier version of the game leaves them, which keeps the save before in the twin, or a
            // file system without extended attributes after a stop: nothing to worry about.
            Log::Info(_path + " and its copy " + _backupPath +
                      " hold different saves, and neither carries its save's number: " + _path +
                      ", which a save writes first, is used, and " + _backupPath +
                      " is written anew from it.");
        }
        if (!isHeldBack) {
            Repair(older, newer);
        }
        return used(newer.text);
    }
    for (const auto& [whole, other] : {std::pair{&file, &twin}, std::pair{&twin, &file}}) {
        if (!whole->Is(State::Whole)) {
            continue;
        }
        const std::string instead = "; " + *whole->path + " is used instead";
        if (other->Is(State::Missing)) {
            if (other == &file) {
                Log::Warning(_path + " is missing" + instead + ".");
            }
            if (!isHeldBack) {
                Repair(*other, *whole);
            }
        } else if (other->Is(State::Unreadable)) {
            LeaveUnreadable(*other, instead, false);
        } else if (!SetAside(*other, instead, false) && !isHeldBack) {
            Repair(*other, *whole);
        }
        return used(whole->text);
    }
    // Nothing good is left, so the loss is an error. The bytes are kept for whoever can mend them.
    for (const Copy* copy : {&file, &twin}) {
        if (copy->Is(State::Damaged)) {
            SetAside(*copy, "; no good copy is left", true);
        } else if (copy->Is(State::Unreadable)) {
            LeaveUnreadable(*copy, "; no other copy can be used", true);
        }
    }
    return std::nullopt;
}

bool KeptFile::Write(Base::ByteView contents, std::string* takenUp) const {
    using State = Copy::State;
    using Standing = Ledger::Standing;
    if (!FinishErase()) {
        throw Base::IoError("Cannot save " + _path + ": the erase of its last save cannot be finished.");
    }
    const Copy copies[] = {Look(_path), Look(_backupPath)};
    const bool isUnreadable = copies[0].Is(State::Unreadable) || copies[1].Is(State::Unreadable);
    const bool isAnyWhole = copies[0].Is(State::Whole) || copies[1].Is(State::Whole);
    Standing standing = ledger->StandingOf(_path);
    if (isUnreadable && !isAnyWhole && standing == Standing::Unknown) {
        // Nothing of them was read in this run, and what cannot be read may be the last save, so what is
        // saved now was made without it.
        standing = Standing::HeldBack;
        ledger->Set(_path, standing);
    }
    std::string text(Base::TextOf(contents));
    if (standing == Standing::HeldBack) {
        // A copy that can be read again and holds nothing that the caller has is taken up first. Of two, the
        // newer, joined with the older where it was made without it, as a read gives them.
        std::vector<const Copy*> unknown;
        for (const Copy& copy : copies) {
            if (copy.Is(State::Whole) && !ledger->Knows(_path, copy.text)) {
                unknown.push_back(&copy);
            }
        }
        if (!unknown.empty()) {
            const Copy* newer = unknown.front();
            const Copy* older = unknown.size() > 1 ? unknown.back() : nullptr;
            if (older && older->generation &&
                (!newer->generation || *older->generation > *newer->generation)) {
                std::swap(newer, older);
            }
            const std::string stored = older && newer->isAlone && older->text != newer->text
                                           ? Join(older->text, newer->text)
                                           : newer->text;
            text = Join(stored, text);
            Log::Info(_path + " can be read again, and what it holds is taken up into the save.");
        }
        if (!isUnreadable) {
            standing = Standing::Read;
        }
    }
    // A save beside a copy that cannot be read is made alone where what the caller holds lacks that copy, or
    // where the copy that it replaces was made alone.
    const bool isAlone =
        isUnreadable && (standing == Standing::HeldBack || std::ranges::any_of(copies, [](const Copy& copy) {
                             return copy.Is(State::Whole) && copy.isAlone;
                         }));
    const Copy held = Look(_heldPath);
    if (copies[0].Is(State::Unreadable) && copies[1].Is(State::Unreadable)) {
        // Nowhere else is left for it until a copy can be read.
        std::optional<std::uint64_t> highest = held.stamped;
        for (const Copy& copy : copies) {
            LeaveUnreadable(copy, "", false);
            highest = std::max(highest, copy.stamped);
        }
        try {
            MakeWayForFile(_heldPath);
            Files::WriteAtomically(_heldPath, text, NewGeneration(highest), isAlone);
        } catch (const Base::IoError& error) {
            if (!ledger->Report(ledger->unwritable, _heldPath)) {
                return false;
            }
            throw Base::IoError("Cannot save " + _path + ": neither copy can be read, and " + error.what());
        }
        ledger->Forget(ledger->unwritable, _heldPath);
        ledger->Know(_path, text);
        return true;
    }
    if (!WriteCopies(copies, text, isAlone, held.stamped)) {
        return false;
    }
    ledger->Know(_path, text);
    if (held.Is(State::Whole)) {
        // The new save is numbered above it, and the caller held what it holds.
        DropHeld();
    }
    ledger->Set(_path, standing == Standing::HeldBack ? Standing::HeldBack : Standing::Read);
    if (takenUp && text != Base::TextOf(contents)) {
        *takenUp = text;
    }
    return true;
}

bool KeptFile::WriteCopies(const Copy (&copies)[2], Base::ByteView contents, bool isAlone,
                           std::optional<std::uint64_t> highest) const {
    using State = Copy::State;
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
            LeaveUnreadable(copy, "", false);
            continue;
        }
        try {
            if (copy.Is(State::Damaged)) {
                // The damaged bytes must not be written over.
                if (const auto stays = SetAside(copy, " before the new save", false)) {
                    throw Base::IoError(*stays);
                }
            }
            if (!Files::WriteAtomically(*copy.path, contents, generation, isAlone)) {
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

bool KeptFile::IsNewest(const Copy& held, const Copy& file, const Copy& twin) {
    // Without a number it cannot be told from one taken up since, which a save removes at once.
    return !held.generation ||
           std::ranges::none_of(std::initializer_list<const Copy*>{&file, &twin}, [&](const Copy* copy) {
               return copy->generation && *copy->generation >= *held.generation;
           });
}

std::optional<std::string> KeptFile::SaveMadeAlone() const {
    using State = Copy::State;
    const Copy file = Look(_path);
    const Copy twin = Look(_backupPath);
    const Copy held = Look(_heldPath);
    if (held.Is(State::Whole) && held.isAlone && IsNewest(held, file, twin)) {
        return held.text;
    }
    for (const Copy* copy : {&file, &twin}) {
        if (copy->Is(State::Whole) && copy->isAlone) {
            return copy->text;
        }
    }
    return std::nullopt;
}

bool KeptFile::IsHeldBack() const {
    return ledger->StandingOf(_path) == Ledger::Standing::HeldBack;
}

void KeptFile::Delete() const {
    const std::string erased = ErasedOf(_path);
    // Before the one step, after which nothing may come back.
    DeleteOrMakeWay(_heldPath);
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
    ledger->ForgetTexts(_path);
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
        copy.generation = Files::GenerationOf(path, bytes, &copy.isAlone);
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

std::optional<std::string> KeptFile::SetAside(const Copy& copy, const std::string& then, bool isLoss) const {
    const auto say = isLoss ? &Log::Error : &Log::Warning;
    try {
        const std::string target = Files::SetAside(*copy.path);
        say(*copy.path + " is damaged (" + copy.why + "), and was set aside as " + target + then + ".");
        return std::nullopt;
    } catch (const Base::IoError& error) {
        say(*copy.path + " is damaged (" + copy.why + "), and cannot be set aside (" + error.what() + ")" +
            then + ".");
        return error.what();
    }
}

void KeptFile::LeaveUnreadable(const Copy& copy, const std::string& then, bool isLoss) const {
    if (ledger->Report(ledger->unreadable, *copy.path)) {
        (isLoss ? &Log::Error : &Log::Warning)(*copy.path + " cannot be read (" + copy.why +
                                               "), and is left as it is, not written over" + then + ".");
    }
}

void KeptFile::DropHeld() const {
    try {
        Files::Delete(_heldPath);
    } catch (const Base::IoError& error) {
        // Older than the copies now, it is taken for nothing.
        Log::Warning(_heldPath + " has been taken up, and stays, as it cannot be removed: " + error.what());
    }
}

std::string KeptFile::Join(const std::string& stored, const std::string& made) const {
    return _takeUp ? _takeUp(stored, made) : stored;
}

void KeptFile::Repair(const Copy& copy, const Copy& from) const {
    try {
        Files::WriteAtomically(*copy.path, from.text, from.generation.value_or(0));
    } catch (const Base::IoError& error) {
        Log::Warning(*copy.path +
                     " could not be written anew, and stays as it is: " + std::string(error.what()));
    }
}

namespace {

/// Moves what is in the way aside, and says why it could not be used.
void SetAsideInTheWay(const std::string& path, const std::string& why) {
    const std::string target = Files::SetAside(path);
    Log::Warning(path + " cannot be used (" + why + "), and was set aside as " + target + ".");
}

}  // namespace

void MakeWayForFile(const std::string& path) {
    if (Files::IsTaken(path) && !Files::Exists(path)) {
        SetAsideInTheWay(path, NotAFile(path));
    }
}

void MakeWayForFolder(const std::string& path) {
    if (Files::IsTaken(path) && !Files::FolderExists(path)) {
        SetAsideInTheWay(path, "a folder belongs in its place");
    }
}

namespace {

template <class Document>
Document* Find(Document& document, std::span<const std::string> path) {
    Document* value = &document;
    for (const std::string& name : path) {
        value = value->IsObject() ? value->Find(name) : nullptr;
        if (!value) {
            return nullptr;
        }
    }
    return value;
}

void AddMissing(Base::Value& stored, const Base::Value& made) {
    if (!stored.IsObject() || !made.IsObject()) {
        return;
    }
    for (const auto& [name, value] : made.Members()) {
        if (Base::Value* held = stored.Find(name)) {
            AddMissing(*held, value);
        } else {
            stored.Set(name, value);
        }
    }
}

Base::Value Join(const Base::Value& stored, const Base::Value& made, Growing::Kind kind) {
    if (kind == Growing::Kind::Flag) {
        if (stored.IsInteger() && made.IsInteger()) {
            // A flag kept as a number, 1 once set.
            return stored.AsInt64() != 0 ? stored : made;
        }
        return stored.IsBool() && made.IsBool() ? Base::Value(stored.AsBool() || made.AsBool()) : stored;
    }
    if (stored.IsNumber() && made.IsNumber() && (!stored.IsInteger() || !made.IsInteger())) {
        return Base::Value(stored.AsDouble() + made.AsDouble());
    }
    if (!stored.IsInteger() || !made.IsInteger()) {
        return stored;
    }
    std::int64_t sum = 0;
    if (__builtin_add_overflow(stored.AsInt64(), made.AsInt64(), &sum)) {
        sum = made.AsInt64() > 0 ? std::numeric_limits<std::int64_t>::max()
                                 : std::numeric_limits<std::int64_t>::min();
    }
    const bool isNarrow =
        stored.GetKind() == Base::Value::Kind::Int32 && made.GetKind() == Base::Value::Kind::Int32 &&
        sum >= std::numeric_limits<std::int32_t>::min() && sum <= std::numeric_limits<std::int32_t>::max();
    return isNarrow ? Base::Value(static_cast<int>(sum)) : Base::Value(sum);
}

}  // namespace

Base::Value TakeUpDocuments(Base::Value stored, const Base::Value& made,
                            const std::vector<Growing>& growing) {
    std::vector<std::pair<const Growing*, Base::Value>> joined;
    for (const Growing& value : growing) {
        const Base::Value* theirs = Find(stored, value.path);
        const Base::Value* ours = Find(made, value.path);
        if (theirs && ours) {
            joined.emplace_back(&value, Join(*theirs, *ours, value.kind));
        }
    }
    AddMissing(stored, made);
    for (auto& [value, result] : joined) {
        // Found above, so the parent is an object.
        Find(stored, std::span(value->path).first(value->path.size() - 1))
            ->Set(value->path.back(), std::move(result));
    }
    return stored;
}

KeptFile::TakeUp TakeUpJson(std::vector<Growing> growing) {
    return [growing = std::move(growing)](const std::string& stored, const std::string& made) {
        return Base::ToJson(TakeUpDocuments(Base::ParseJson(stored), Base::ParseJson(made), growing));
    };
}

void TakeUpFields(const Base::Object& joined, const Base::Object& held) {
    const Base::Type& type = Base::Type::Of(held);
    if (Base::Type::Of(joined) != type) {
        return;
    }
    // The caller's object, which it saves and goes on with, is changed in place.
    void* to = type.Cast(&held);
    for (const Base::Field& field : type.Fields()) {
        if (!field.IsProperty()) {
            field.Copy(type.Cast(&joined), to);
        }
    }
}

}  // namespace Engine
