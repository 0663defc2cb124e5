#include "engine/core/kept_file.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <vector>

#include "base/digests.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/guid.h"
#include "base/statics.h"
#include "base/type.h"
#include "base/value.h"
#include "engine/core/log.h"

namespace Engine {

/// What a run holds of a kept file: what it goes on with, and where its saves go until the final join.
struct Detail::KeptRun {
    enum class Kind {
        /// Nothing read or saved yet.
        Unknown,
        /// It read every file: its saves hold all that is stored.
        Whole,
        /// It could read no stored save, and goes on from the defaults: its saves are kept apart.
        Apart,
        /// It goes on from a stored save that it could read while another file could not.
        Over,
    };
    Kind kind = Kind::Unknown;
    /// Of a run kept apart, the id that names its saves.
    std::string id;
    /// Of a run that goes on from a stored save, that save's name (`Newest`), and its text where it is known.
    std::string base;
    std::string baseText;
    /// The saves kept apart that what the caller holds has joined.
    std::set<std::string> joined;
    /// An older version's unfinished save beside the file, read with it.
    std::string unfinished;
    /// Whether the caller holds what "<file>.held" holds, which it may then write over.
    bool holdsHeld = false;

    bool IsHeldBack() const { return kind == Kind::Apart || kind == Kind::Over; }
};

namespace {

namespace Files = Base::Files;
using Run = Detail::KeptRun;

std::string BackupOf(const std::string& path) {
    const std::string extension = Base::Path::Extension(path);
    return path.substr(0, path.size() - extension.size()) + "_bak" + extension;
}

/// Stands for a file whose erase has begun: while it is there, the twin is as good as gone.
std::string ErasedOf(const std::string& path) {
    return path + ".erased";
}

std::string HeldOf(const std::string& path) {
    return path + ".held";
}

constexpr std::string_view APART = ".apart-";

std::string ApartOf(const std::string& path, const std::string& id) {
    return path + std::string(APART) + id;
}

/// The first line of "<file>.held": "<mark><base> <ids> <size>", the base being `NEWEST` or the digest of the
/// stored save that it went on from, the ids those of the saves kept apart that it holds, or `NONE`, and the
/// size, where there is one, that of the base's text, which comes before the save. Without it, as the last
/// version wrote it, the save follows the line.
constexpr std::string_view HELD_MARK = "mosaro held ";
/// The first line of a save kept apart: "<mark><id>".
constexpr std::string_view APART_MARK = "mosaro apart ";
/// Newer than the copies, whatever they hold.
constexpr std::string_view NEWEST = "-";
constexpr std::string_view NONE = "-";
/// The id of what earlier versions held in "<file>.held" while no copy could be read.
constexpr std::string_view EARLIER_HELD = "held";
/// Room for the first line of a file beside the copies.
constexpr std::uintmax_t MARK_BYTES = 1 << 16;

std::string IdsText(const std::set<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        text += (text.empty() ? "" : ",") + id;
    }
    return text.empty() ? std::string(NONE) : text;
}

std::set<std::string> IdsOf(std::string_view text) {
    std::set<std::string> ids;
    while (!text.empty() && text != NONE) {
        const std::size_t comma = std::min(text.find(','), text.size());
        ids.emplace(text.substr(0, comma));
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return ids;
}

std::string DigestOf(const std::string& text) {
    return Base::ToHex(Base::Md5(text));
}

/// What this run knows of the saved files, by path, so that each instance of `KeptFile` for one file knows
/// it too, and each failure is said once rather than at each save.
struct Ledger {
    std::mutex lock;
    /// The files that could not be read, and could not be written, that the log has named.
    std::set<std::string> unreadable;
    std::set<std::string> unwritable;
    /// The folders whose saves carry no numbers, which the log has named.
    std::set<std::string> unstamped;
    /// The held saves whose base is gone, which the log has named.
    std::set<std::string> baseless;
    std::map<std::string, Run> runs;

    /// Whether it is news.
    bool Report(std::set<std::string>& reported, const std::string& path) {
        const std::lock_guard guard(lock);
        return reported.insert(path).second;
    }

    void Forget(std::set<std::string>& reported, const std::string& path) {
        const std::lock_guard guard(lock);
        reported.erase(path);
    }

    Run RunOf(const std::string& path) {
        const std::lock_guard guard(lock);
        const auto found = runs.find(path);
        return found == runs.end() ? Run() : found->second;
    }

    void Keep(const std::string& path, Run run) {
        const std::lock_guard guard(lock);
        runs[path] = std::move(run);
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

    std::string path;
    State state = State::Missing;
    /// The save, without the first line of a file beside the copies.
    std::string text;
    /// Why it is damaged or unreadable.
    std::string why;
    /// Of a stamp that still fits its bytes and its name.
    std::optional<std::uint64_t> generation;
    /// Of whatever stamp it carries.
    std::optional<std::uint64_t> stamped;
    /// Marked by an earlier version as made while the other copy could not be read.
    bool isAlone = false;
    /// Of a save kept apart, its id.
    std::string id;
    /// Of "<file>.held", what it went on from, its text where the file holds it, and the saves kept apart
    /// that it holds.
    std::string base;
    std::optional<std::string> baseText;
    std::set<std::string> joined;

    bool Is(State other) const { return state == other; }
};

struct KeptFile::Scene {
    Copy file, twin, held;
    std::vector<Copy> apart;
    Copy unfinished;
    /// Whether "<file>.held" holds what an earlier version kept there apart, which is among `apart`.
    bool isEarlierApartHeld = false;

    bool IsReadable() const {
        const auto readable = [](const Copy& copy) { return !copy.Is(Copy::State::Unreadable); };
        return readable(file) && readable(twin) && readable(held) && readable(unfinished) &&
               std::ranges::all_of(apart, readable);
    }

    /// Whether anything beside the copies is to be joined into them.
    bool IsKeptBeside() const {
        return held.state != Copy::State::Missing || !apart.empty() || unfinished.Is(Copy::State::Whole);
    }

    bool IsOwnSave(const Copy& copy) const { return copy.generation && !copy.isAlone; }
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

namespace {

std::vector<std::string> ApartPaths(const std::string& path) {
    const std::string prefix = Base::Path::FileName(path) + std::string(APART);
    std::vector<std::string> found;
    for (const std::string& each : Files::List(Base::Path::Folder(path))) {
        // An id is letters and digits: a write that grows beside one, or one set aside, has more.
        const std::string name = Base::Path::FileName(each);
        if (name.size() > prefix.size() && name.starts_with(prefix) &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
            found.push_back(each);
        }
    }
    return found;
}

}  // namespace

bool KeptFile::Exists() const {
    return Files::Exists(_path) ||
           ((Files::Exists(_backupPath) || Files::Exists(_heldPath) || !ApartPaths(_path).empty()) &&
            !Files::Exists(ErasedOf(_path)));
}

KeptFile::Copy KeptFile::Look(const std::string& path, Kind kind) const {
    using State = Copy::State;
    Copy copy{path};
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
        // A file beside the copies has a first line more.
        // "<file>.held" also holds the save that it went on from.
        const std::uintmax_t largest =
            Base::MAX_DOCUMENT_BYTES * (kind == Kind::Held ? 2 : 1) + (kind == Kind::Copy ? 0 : MARK_BYTES);
        if (static_cast<std::uintmax_t>(Files::Size(path)) > largest) {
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
        if (kind != Kind::Copy) {
            ReadMark(copy, kind);
        }
        _check(copy.text);
        copy.state = State::Whole;
    } catch (const std::exception& error) {
        copy.state = State::Damaged;
        copy.why = *error.what() ? error.what() : "unreadable";
        copy.text.clear();
    }
    return copy;
}

void KeptFile::ReadMark(Copy& copy, Kind kind) {
    const std::string_view mark = kind == Kind::Held ? HELD_MARK : APART_MARK;
    if (!copy.text.starts_with(mark)) {
        if (kind == Kind::Apart) {
            throw Base::FormatError("it does not begin as a save kept apart does");
        }
        // As earlier versions held it: a save made alone, or one without a number, is kept apart; one that
        // was not is the newest save while its number is above the copies'.
        if (!copy.generation || copy.isAlone) {
            copy.id = EARLIER_HELD;
        }
        return;
    }
    const std::size_t end = copy.text.find('\n');
    if (end == std::string::npos) {
        throw Base::FormatError("its first line has no end");
    }
    const std::string_view line = std::string_view(copy.text).substr(mark.size(), end - mark.size());
    if (kind == Kind::Apart) {
        if (line.empty() || line.find_first_of(" ,") != std::string_view::npos) {
            throw Base::FormatError("its first line names no save");
        }
        copy.id = line;
    } else {
        const std::size_t space = line.find(' ');
        if (space == 0 || space == std::string_view::npos) {
            throw Base::FormatError("its first line names no save");
        }
        copy.base = line.substr(0, space);
        const std::string_view rest = line.substr(space + 1);
        const std::size_t sizeAt = rest.find(' ');
        copy.joined = IdsOf(rest.substr(0, sizeAt));
        if (sizeAt != std::string_view::npos) {
            const std::string_view size = rest.substr(sizeAt + 1);
            const std::size_t after = copy.text.size() - end - 1;
            if (size.empty() || size.size() > 12 || !std::ranges::all_of(size, [](char c) {
                    return std::isdigit(static_cast<unsigned char>(c));
                })) {
                throw Base::FormatError("its first line gives no size");
            }
            const std::size_t bytes = std::stoull(std::string(size));
            if (bytes > after || DigestOf(copy.text.substr(end + 1, bytes)) != copy.base) {
                throw Base::FormatError("the save it went on from is damaged");
            }
            copy.baseText = copy.text.substr(end + 1, bytes);
            copy.text.erase(end + 1, bytes);
        }
    }
    copy.text.erase(0, end + 1);
}

KeptFile::Scene KeptFile::Survey(const std::string& unfinished) const {
    using State = Copy::State;
    Scene scene{Look(_path, Kind::Copy), Look(_backupPath, Kind::Copy), Look(_heldPath, Kind::Held)};
    std::set<std::string> ids;
    for (const std::string& path : ApartPaths(_path)) {
        scene.apart.push_back(Look(path, Kind::Apart));
        // A save kept apart that cannot be read has no id yet: its name stands for it.
        Copy& apart = scene.apart.back();
        if (apart.id.empty()) {
            apart.id = Base::Path::FileName(path).substr(Base::Path::FileName(_path).size() + APART.size());
        }
        ids.insert(apart.id);
    }
    Copy& held = scene.held;
    if (held.Is(State::Whole) && held.id == EARLIER_HELD) {
        // Its own copy among those kept apart, made when a run went on with it, holds it since.
        if (!ids.contains(held.id)) {
            scene.apart.push_back(held);
        }
        scene.isEarlierApartHeld = true;
        held = Copy{_heldPath};
    } else if (held.Is(State::Whole) && held.base.empty()) {
        const bool isNewer = std::ranges::none_of(
            std::initializer_list<const Copy*>{&scene.file, &scene.twin},
            [&](const Copy* copy) { return copy->generation && *copy->generation >= *held.generation; });
        // Else a later save took it up, and it stands for nothing.
        held.base = isNewer ? std::string(NEWEST) : std::string();
    }
    if (!unfinished.empty()) {
        scene.unfinished = Look(unfinished, Kind::Copy);
        // This version removes it once its own save is whole, so a file that carries a save's number is
        // newer.
        if (scene.IsOwnSave(scene.file) || !scene.unfinished.Is(State::Whole)) {
            if (!scene.unfinished.Is(State::Unreadable)) {
                scene.unfinished.state = State::Missing;
            }
        }
    }
    return scene;
}

std::optional<std::string> KeptFile::NewerCopy(const Scene& scene) const {
    using State = Copy::State;
    const Copy& file = scene.file;
    const Copy& twin = scene.twin;
    if (file.Is(State::Whole) && twin.Is(State::Whole)) {
        if (file.text == twin.text) {
            return file.text;
        }
        if (file.generation == twin.generation && scene.IsKeptBeside()) {
            // Nothing tells which is newer, neither carrying a number or both the same one, while a save was
            // kept beside them: one that could write only the twin leaves that one newer, though the file is
            // written first, and what said so beside them may be damaged or written over since. What only
            // grows is kept from both, counted from the twin so that nothing is added twice; the rest is the
            // file's.
            return Join(file.text, twin.text, &twin.text);
        }
        // Without numbers the order of the writes decides: the file is written first.
        const bool isTwinNewer = twin.generation && (!file.generation || *twin.generation > *file.generation);
        const Copy& newer = isTwinNewer ? twin : file;
        const Copy& older = isTwinNewer ? file : twin;
        // An earlier version marked a save made while the other copy could not be read.
        return newer.isAlone ? Join(older.text, newer.text) : newer.text;
    }
    for (const Copy* copy : {&file, &twin}) {
        if (copy->Is(State::Whole)) {
            return copy->text;
        }
    }
    return std::nullopt;
}

bool KeptFile::MayHideNewer(const Scene& scene) {
    using State = Copy::State;
    const Copy& file = scene.file;
    const Copy& twin = scene.twin;
    if (scene.held.Is(State::Unreadable) || scene.unfinished.Is(State::Unreadable)) {
        return true;
    }
    // Beside a copy that cannot be read, an older version's unfinished save counts only where the other copy
    // is whole: the one that cannot be read may be a later save of this version.
    if (scene.unfinished.Is(State::Whole)) {
        return (file.Is(State::Unreadable) || twin.Is(State::Unreadable)) && !file.Is(State::Whole) &&
               !twin.Is(State::Whole);
    }
    return false;
}

std::optional<std::string> KeptFile::NewestCopy(const Scene& scene, std::string& name) const {
    name.clear();
    if (MayHideNewer(scene)) {
        return std::nullopt;
    }
    if (!scene.unfinished.Is(Copy::State::Whole)) {
        std::optional<std::string> stored = NewerCopy(scene);
        name = stored ? DigestOf(*stored) : std::string();
        return stored;
    }
    // Beside a file that is not this version's save, a twin that is may be newer, where a stop kept its save
    // from removing the older version's; or older, where that version ran since. So may a copy without a
    // number while a save is kept beside them, as what said that it is newer may be damaged. What only grows
    // is kept from each.
    std::string stored = scene.unfinished.text;
    const bool isBeside = !scene.held.Is(Copy::State::Missing) || !scene.apart.empty();
    for (const Copy* copy : {&scene.file, &scene.twin}) {
        if (copy->Is(Copy::State::Whole) && (scene.IsOwnSave(*copy) || (isBeside && !copy->generation))) {
            stored = Join(stored, copy->text, &copy->text);
        }
    }
    name = DigestOf(stored);
    return stored;
}

std::optional<std::string> KeptFile::Newest(const Scene& scene, std::string* base,
                                            std::set<std::string>* joined, std::string* baseText) const {
    using State = Copy::State;
    const Copy& held = scene.held;
    const bool isHeldNewest = held.Is(State::Whole) && held.base == NEWEST;
    std::optional<std::string> stored;
    std::string name;
    if (!isHeldNewest) {
        stored = NewestCopy(scene, name);
        if (MayHideNewer(scene)) {
            // Nothing that can be read is known to be the newest.
            *base = name;
            return stored;
        }
    }
    std::string from = stored.value_or("");
    if (held.Is(State::Whole) && !held.base.empty()) {
        joined->insert(held.joined.begin(), held.joined.end());
        // While a copy cannot be read, the save that it went on from may be that copy's, newer than the one
        // that can be read: it stands as it is, with its base, until every copy can be read.
        const bool isBaseHidden =
            held.baseText && (scene.file.Is(State::Unreadable) || scene.twin.Is(State::Unreadable));
        if (isHeldNewest || held.base == name || !stored || isBaseHidden) {
            // It went on from what is still the newest of the others, or none is left.
            from = held.baseText ? *held.baseText : held.base == name ? from : std::string();
            stored = held.text;
            name = held.base;
        } else {
            // A file that could not be read held a newer save than the one it went on from.
            stored = JoinOlderHeld(scene, *stored);
        }
    }
    if (baseText) {
        *baseText = isHeldNewest ? std::string() : from;
    }
    *base = name;
    return stored;
}

std::string KeptFile::JoinOlderHeld(const Scene& scene, const std::string& stored) const {
    const Copy& held = scene.held;
    const std::string* base = held.baseText ? &*held.baseText : nullptr;
    // The last version kept only the base's name: a copy may still hold it.
    for (const Copy* copy : {&scene.file, &scene.twin, &scene.unfinished}) {
        if (!base && copy->Is(Copy::State::Whole) && DigestOf(copy->text) == held.base) {
            base = &copy->text;
        }
    }
    if (!base) {
        if (ledger->Report(ledger->baseless, _heldPath)) {
            Log::Warning(_heldPath +
                         " went on from an older save than the newest, which is gone: what it set"
                         " is kept, but not what it counted since.");
        }
        // Counted from itself it adds no count, so that none is counted twice.
        base = &held.text;
    }
    return Join(stored, held.text, base);
}

std::optional<std::string> KeptFile::JoinApart(const Scene& scene, std::optional<std::string> text,
                                               std::set<std::string>& joined, const std::string& own,
                                               const std::string* made) const {
    const auto add = [&](const std::string& id, const std::string& save) {
        if (joined.insert(id).second) {
            text = text ? Join(*text, save) : save;
        }
    };
    if (made && !own.empty()) {
        add(own, *made);
    }
    for (const Copy& apart : scene.apart) {
        if (apart.Is(Copy::State::Whole)) {
            add(apart.id, apart.text);
        }
    }
    return text;
}

std::optional<std::string> KeptFile::HoldBack(const Scene& scene, Run& run) const {
    using State = Copy::State;
    std::string base;
    std::string baseText;
    std::set<std::string> joined;
    const std::optional<std::string> stored = Newest(scene, &base, &joined, &baseText);
    for (const Copy* copy : {&scene.file, &scene.twin, &scene.held, &scene.unfinished}) {
        if (copy->Is(State::Unreadable)) {
            LeaveUnreadable(*copy, stored ? "; it waits for a read" : "; no other copy can be used", !stored);
        }
    }
    for (const Copy& apart : scene.apart) {
        if (apart.Is(State::Unreadable)) {
            LeaveUnreadable(apart, "; it waits for a read", false);
        }
    }
    SetAsideDamaged(scene, !stored);
    // What the caller goes on with is what this gives.
    if (stored) {
        run = Run{Run::Kind::Over,
                  {},
                  base,
                  baseText,
                  {},
                  run.unfinished,
                  scene.held.Is(State::Whole) && !scene.held.base.empty()};
        const std::optional<std::string> text = JoinApart(scene, stored, joined);
        run.joined = joined;
        return text;
    }
    // Not one that "<file>.held" holds: what the run added to it would count for nothing at the final join,
    // which takes it as held. Nor another run's where "<file>.held" cannot be read, as it may hold that one;
    // the run's own save was free when it took it, and only a run that read it since can have held it.
    const auto isHeld = [&](const Copy& apart) {
        return scene.held.Is(State::Whole) && scene.held.joined.contains(apart.id);
    };
    const auto own = [&](const Copy& apart) {
        return apart.Is(State::Whole) && apart.id == run.id && !isHeld(apart);
    };
    const auto any = [&](const Copy& apart) {
        return apart.Is(State::Whole) && !isHeld(apart) && !scene.held.Is(State::Unreadable);
    };
    // A run that reads nothing goes on with a save kept apart, its own first, and saves into it.
    auto found = std::ranges::find_if(scene.apart, own);
    if (run.kind != Run::Kind::Apart || found == scene.apart.end()) {
        found = std::ranges::find_if(scene.apart, any);
    }
    run = Run{Run::Kind::Apart,
              found == scene.apart.end() ? Base::Guid::New().ToString("N") : found->id,
              {},
              {},
              {},
              run.unfinished};
    return found == scene.apart.end() ? std::nullopt : std::optional(found->text);
}

std::optional<std::string> KeptFile::Read() const {
    using State = Copy::State;
    const bool isErased = !FinishErase();
    Run run = ledger->RunOf(_path);
    Scene scene = Survey(run.unfinished);
    if (isErased) {
        // Only the file is left of what is stored.
        scene.twin = Copy{_backupPath};
        scene.held = Copy{_heldPath};
        scene.apart.clear();
    }
    if (!IsSettled(scene, run)) {
        // The caller's next save joins what it makes with the rest.
        const std::optional<std::string> text = HoldBack(scene, run);
        ledger->Keep(_path, run);
        return text;
    }
    std::string base;
    std::set<std::string> joined = run.joined;
    const std::optional<std::string> text = JoinApart(scene, Newest(scene, &base, &joined), joined);
    const bool isEarlierJoin = scene.file.Is(State::Whole) && scene.twin.Is(State::Whole) &&
                               scene.file.text != scene.twin.text && text != scene.file.text &&
                               text != scene.twin.text;
    if (text && (scene.IsKeptBeside() || isEarlierJoin)) {
        Log::Info(_path + " is joined with what was saved while it could not be read.");
        try {
            Commit(scene, *text, joined);
        } catch (const Base::IoError& error) {
            Log::Warning(_path + " stays as it is, as neither copy can be written: " + error.what());
        }
    } else {
        Mend(scene);
    }
    run.kind = Run::Kind::Whole;
    run.joined = joined;
    ledger->Keep(_path, run);
    return text;
}

bool KeptFile::IsSettled(const Scene& scene, const Run& run) const {
    using State = Copy::State;
    if (!scene.IsReadable() || run.kind == Run::Kind::Apart) {
        return false;
    }
    if (run.kind != Run::Kind::Over) {
        return true;
    }
    // Where the run's last save holds every save kept apart that it went on with, and nothing else is kept
    // apart, the join is that save.
    std::string base;
    std::set<std::string> joined;
    Newest(scene, &base, &joined);
    return scene.held.Is(State::Whole) && base == run.base && std::ranges::includes(joined, run.joined) &&
           std::ranges::all_of(scene.apart, [&](const Copy& apart) { return joined.contains(apart.id); });
}

void KeptFile::Mend(const Scene& scene) const {
    using State = Copy::State;
    const Copy& file = scene.file;
    const Copy& twin = scene.twin;
    if (file.Is(State::Whole) && twin.Is(State::Whole)) {
        if (file.text == twin.text) {
            return;
        }
        const bool isTwinNewer = twin.generation && (!file.generation || *twin.generation > *file.generation);
        const Copy& newer = isTwinNewer ? twin : file;
        const Copy& older = isTwinNewer ? file : twin;
        if (file.generation || twin.generation) {
            Log::Warning(_path + " and its copy " + _backupPath + " hold different saves: the newer, in " +
                         newer.path + ", is used, and " + older.path + " is written anew from it.");
        } else {
            // As an earlier version of the game leaves them, which keeps the save before in the twin, or a
            // file system without extended attributes after a stop: nothing to worry about.
            Log::Info(_path + " and its copy " + _backupPath +
                      " hold different saves, and neither carries its save's number: " + _path +
                      ", which a save writes first, is used, and " + _backupPath +
                      " is written anew from it.");
        }
        Repair(older, newer);
        return;
    }
    for (const auto& [whole, other] : {std::pair{&file, &twin}, std::pair{&twin, &file}}) {
        if (!whole->Is(State::Whole)) {
            continue;
        }
        const std::string instead = "; " + whole->path + " is used instead";
        if (other->Is(State::Missing)) {
            if (other == &file) {
                Log::Warning(_path + " is missing" + instead + ".");
            }
            Repair(*other, *whole);
        } else if (other->Is(State::Unreadable)) {
            LeaveUnreadable(*other, instead, false);
        } else if (!SetAside(*other, instead, false)) {
            Repair(*other, *whole);
        }
        return;
    }
    // Nothing good is left, so the loss is an error. The bytes are kept for whoever can mend them.
    for (const Copy* copy : {&file, &twin}) {
        if (copy->Is(State::Damaged)) {
            SetAside(*copy, "; no good copy is left", true);
        } else if (copy->Is(State::Unreadable)) {
            LeaveUnreadable(*copy, "; no other copy can be used", true);
        }
    }
}

bool KeptFile::Commit(const Scene& scene, const std::string& text,
                      const std::set<std::string>& joined) const {
    using State = Copy::State;
    const bool isBeside = scene.IsKeptBeside();
    // First what the join holds, so that after a stop from here on each save kept apart counts once.
    if (isBeside && !WriteBeside(_heldPath, std::string(HELD_MARK) + std::string(NEWEST) + " " +
                                                IdsText(joined) + "\n" + text)) {
        return false;
    }
    for (const Copy& apart : scene.apart) {
        if (joined.contains(apart.id) && apart.path != _heldPath) {
            Remove(apart.path);
        }
    }
    for (const Copy& apart : scene.apart) {
        if (apart.Is(State::Damaged)) {
            SetAside(apart, "", false);
        }
    }
    if (!WriteCopies(scene, text)) {
        return false;
    }
    if (isBeside) {
        Remove(_heldPath);
    }
    if (scene.unfinished.Is(State::Whole)) {
        Remove(scene.unfinished.path);
    }
    return true;
}

std::optional<std::string> KeptFile::FinalJoin(const Scene& scene, const Run& run, const std::string& made,
                                               std::set<std::string>& joined) const {
    std::string base;
    const std::optional<std::string> stored = Newest(scene, &base, &joined);
    switch (run.kind) {
        case Run::Kind::Apart:
            return JoinApart(scene, stored, joined, run.id, &made);
        case Run::Kind::Over:
            if (base != run.base && stored) {
                std::string name;
                const std::optional<std::string> newest = NewestCopy(scene, name);
                if (newest && name != run.base) {
                    // A file that could not be read held a newer save than the one the run went on from: what
                    // the run added to that one is joined with it. Without that one's text, no count is
                    // added.
                    Log::Info(_path + " held a newer save than the one this run went on from, and what this" +
                              " run added is joined with it.");
                    joined.insert(run.joined.begin(), run.joined.end());
                    return JoinApart(scene, Join(*newest, made, run.baseText.empty() ? &made : &run.baseText),
                                     joined);
                }
            }
            [[fallthrough]];
        default:
            joined.insert(run.joined.begin(), run.joined.end());
            return JoinApart(scene, made, joined);
    }
}

bool KeptFile::Write(Base::ByteView contents, std::string* takenUp) const {
    if (!FinishErase()) {
        throw Base::IoError("Cannot save " + _path + ": the erase of its last save cannot be finished.");
    }
    Run run = ledger->RunOf(_path);
    const Scene scene = Survey(run.unfinished);
    const std::string made(Base::TextOf(contents));
    if (run.kind == Run::Kind::Unknown) {
        // Nothing was read in this run: where a file cannot be read, what is saved now was made without it.
        run.kind = scene.IsReadable() ? Run::Kind::Whole : Run::Kind::Apart;
        run.id = Base::Guid::New().ToString("N");
    }
    std::optional<std::string> text = made;
    if (scene.IsReadable()) {
        std::set<std::string> joined;
        text = FinalJoin(scene, run, made, joined).value_or(made);
        if (!Commit(scene, *text, joined)) {
            return false;
        }
        if (run.IsHeldBack()) {
            Log::Info(_path + " can be read again, and what it holds is taken up into the save.");
        }
        run = Run{Run::Kind::Whole, {}, {}, {}, joined, run.unfinished};
    } else if (!KeepApart(scene, run, made, text)) {
        return false;
    }
    ledger->Keep(_path, run);
    if (takenUp && *text != made) {
        *takenUp = *text;
    }
    return true;
}

bool KeptFile::KeepApart(const Scene& scene, Run& run, const std::string& made,
                         std::optional<std::string>& text) const {
    using State = Copy::State;
    // With the text of the save that it went on from, where that is known, before the save.
    const auto heldText = [&](const std::string& base, const std::set<std::string>& joined,
                              const std::string& save, const std::string& from = {}) {
        const bool isFrom = base != NEWEST && !from.empty();
        return std::string(HELD_MARK) + base + " " + IdsText(joined) +
               (isFrom ? " " + std::to_string(from.size()) : std::string()) + "\n" + (isFrom ? from : "") +
               save;
    };
    if (run.kind == Run::Kind::Whole) {
        // Beside a copy that cannot be read, a save into the other alone may lose to it where no number tells
        // them apart: it waits beside them too, newer than both, until every file can be read.
        // Such a run holds whatever "<file>.held" holds, even where it cannot be read now: the run read and
        // joined it, or wrote it itself. Left as it is, it would stand newer than the copies.
        const bool isCopyUnreadable = scene.file.Is(State::Unreadable) || scene.twin.Is(State::Unreadable);
        const bool isHeldNewest =
            scene.held.Is(State::Unreadable) || (scene.held.Is(State::Whole) && scene.held.base == NEWEST);
        if (isCopyUnreadable || isHeldNewest) {
            const bool isHeld = WriteBeside(_heldPath, heldText(std::string(NEWEST), run.joined, made));
            bool isCopied = false;
            try {
                const bool isReadable =
                    !scene.file.Is(State::Unreadable) || !scene.twin.Is(State::Unreadable);
                isCopied = isReadable && WriteCopies(scene, made);
            } catch (const Base::IoError&) {
                if (!isHeld) {
                    throw;
                }
            }
            return isHeld || isCopied;
        }
        return WriteCopies(scene, made);
    }
    if (run.kind == Run::Kind::Over) {
        run.holdsHeld = run.holdsHeld || !scene.held.Is(State::Unreadable);
        if (!run.holdsHeld) {
            LeaveUnreadable(scene.held, "", false);
            throw Base::IoError("Cannot save " + _path + ": " + _heldPath + " cannot be read.");
        }
        return WriteBeside(_heldPath, heldText(run.base, run.joined, made, run.baseText));
    }
    SetAsideDamaged(scene, false);
    // The run's own save kept apart holds nothing that the run lacks, whether or not it can be read now.
    if (!WriteBeside(ApartOf(_path, run.id), std::string(APART_MARK) + run.id + "\n" + made)) {
        return false;
    }
    std::string base;
    std::string baseText;
    std::set<std::string> joined;
    std::optional<std::string> stored = Newest(scene, &base, &joined, &baseText);
    if (!stored) {
        return true;
    }
    // A stored save can be read again: the run goes on from it, joined with what was kept apart, which stays
    // apart until every file can be read.
    stored = JoinApart(scene, stored, joined, run.id, &made);
    if (scene.isEarlierApartHeld) {
        // Its place is taken now: it stays apart under a name of its own.
        for (const Copy& apart : scene.apart) {
            if (apart.path == _heldPath &&
                !WriteBeside(ApartOf(_path, apart.id),
                             std::string(APART_MARK) + apart.id + "\n" + apart.text)) {
                return false;
            }
        }
    }
    if (!WriteBeside(_heldPath, heldText(base, joined, *stored, baseText))) {
        return false;
    }
    Log::Info(_path + " can be read again, and what it holds is taken up into the save.");
    run = Run{Run::Kind::Over, {}, base, baseText, joined, run.unfinished, true};
    text = stored;
    return true;
}

void KeptFile::SetAsideDamaged(const Scene& scene, bool isLoss) const {
    for (const Copy* copy : {&scene.file, &scene.twin}) {
        if (copy->Is(Copy::State::Damaged) && Files::IsTaken(copy->path)) {
            SetAside(*copy, isLoss ? "; no good copy is left" : "", isLoss);
        }
    }
}

bool KeptFile::WriteBeside(const std::string& path, const std::string& text) const {
    try {
        MakeWayForFile(path);
        Files::WriteAtomically(path, text);
    } catch (const Base::IoError& error) {
        if (!ledger->Report(ledger->unwritable, path)) {
            return false;
        }
        throw Base::IoError("Cannot save " + _path + ": " + error.what());
    }
    ledger->Forget(ledger->unwritable, path);
    return true;
}

bool KeptFile::WriteCopies(const Scene& scene, Base::ByteView contents) const {
    using State = Copy::State;
    const Copy* copies[] = {&scene.file, &scene.twin};
    std::optional<std::uint64_t> highest;
    for (const Copy* copy : copies) {
        if (copy->stamped) {
            highest = std::max(highest.value_or(0), *copy->stamped);
        }
    }
    const std::uint64_t generation = NewGeneration(highest);
    std::vector<const Copy*> kept;
    std::vector<std::pair<const Copy*, std::string>> failed;
    bool isNews = false;
    for (const Copy* copy : copies) {
        if (copy->Is(State::Unreadable)) {
            LeaveUnreadable(*copy, "", false);
            continue;
        }
        try {
            if (copy->Is(State::Damaged) && Files::IsTaken(copy->path)) {
                // The damaged bytes must not be written over.
                if (const auto stays = SetAside(*copy, " before the new save", false)) {
                    throw Base::IoError(*stays);
                }
            }
            if (!Files::WriteAtomically(copy->path, contents, generation)) {
                const std::string folder = Base::Path::Folder(copy->path);
                if (ledger->Report(ledger->unstamped, folder)) {
                    Log::Warning(
                        "Saves in " + folder +
                        " carry no save numbers, as its file system keeps no extended attributes: of "
                        "two copies of a file that differ, the file is used.");
                }
            }
            ledger->Forget(ledger->unwritable, copy->path);
            kept.push_back(copy);
        } catch (const Base::IoError& error) {
            isNews = ledger->Report(ledger->unwritable, copy->path) || isNews;
            failed.emplace_back(copy, error.what());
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
    Log::Warning(copy->path + " could not be written (" + reason +
                 "), and holds the save before; the save is kept in " + kept.front()->path + " alone.");
    return true;
}

bool KeptFile::IsHeldBack() const {
    return ledger->RunOf(_path).IsHeldBack();
}

void KeptFile::Delete() const {
    const std::string erased = ErasedOf(_path);
    // Before the one step, after which nothing may come back.
    DeleteOrMakeWay(_heldPath);
    for (const std::string& apart : ApartPaths(_path)) {
        DeleteOrMakeWay(apart);
    }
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
    ledger->Keep(_path, Run());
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
        const std::string target = Files::SetAside(copy.path);
        say(copy.path + " is damaged (" + copy.why + "), and was set aside as " + target + then + ".");
        return std::nullopt;
    } catch (const Base::IoError& error) {
        say(copy.path + " is damaged (" + copy.why + "), and cannot be set aside (" + error.what() + ")" +
            then + ".");
        return error.what();
    }
}

void KeptFile::LeaveUnreadable(const Copy& copy, const std::string& then, bool isLoss) const {
    if (ledger->Report(ledger->unreadable, copy.path)) {
        (isLoss ? &Log::Error : &Log::Warning)(copy.path + " cannot be read (" + copy.why +
                                               "), and is left as it is, not written over" + then + ".");
    }
}

void KeptFile::Remove(const std::string& path) const {
    try {
        Files::Delete(path);
    } catch (const Base::IoError& error) {
        Log::Warning(path + " has been joined into " + _path +
                     ", and stays, as it cannot be removed: " + error.what());
    }
}

std::optional<std::string> KeptFile::ReadBeside(const std::string& unfinished) const {
    Run run = ledger->RunOf(_path);
    run.unfinished = unfinished;
    ledger->Keep(_path, run);
    return Read();
}

std::string KeptFile::Join(const std::string& stored, const std::string& made,
                           const std::string* base) const {
    return _takeUp ? _takeUp(stored, made, base) : stored;
}

void KeptFile::Repair(const Copy& copy, const Copy& from) const {
    try {
        Files::WriteAtomically(copy.path, from.text, from.generation.value_or(0));
    } catch (const Base::IoError& error) {
        Log::Warning(copy.path +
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

/// What `made` counted above `base`, and never below it: 0 where it holds less.
Base::Value CountedAbove(const Base::Value& made, const Base::Value* base) {
    if (!base || !base->IsNumber() || !made.IsNumber()) {
        return made;
    }
    if (!made.IsInteger() || !base->IsInteger()) {
        return Base::Value(std::max(made.AsDouble() - base->AsDouble(), 0.0));
    }
    std::int64_t above = 0;
    if (__builtin_sub_overflow(made.AsInt64(), base->AsInt64(), &above)) {
        // Only where the base is below 0, which no count is.
        above = made.AsInt64();
    }
    above = std::max<std::int64_t>(above, 0);
    return made.GetKind() == Base::Value::Kind::Int32 ? Base::Value(static_cast<int>(above))
                                                      : Base::Value(above);
}

Base::Value Join(const Base::Value& stored, const Base::Value& made, Growing::Kind kind,
                 const Base::Value* base) {
    if (kind == Growing::Kind::Count && base) {
        // Nor below what `made` holds: where `stored` is older than its base, `made` holds that too.
        Base::Value joined = Join(stored, CountedAbove(made, base), kind, nullptr);
        const bool isBelow = joined.IsInteger() && made.IsInteger() ? joined.AsInt64() < made.AsInt64()
                                                                    : joined.IsNumber() && made.IsNumber() &&
                                                                          joined.AsDouble() < made.AsDouble();
        return isBelow ? made : joined;
    }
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

Base::Value TakeUpDocuments(Base::Value stored, const Base::Value& made, const std::vector<Growing>& growing,
                            const Base::Value* base) {
    const Base::Value nothing(0);
    std::vector<std::pair<const Growing*, Base::Value>> joined;
    for (const Growing& value : growing) {
        const Base::Value* theirs = Find(stored, value.path);
        const Base::Value* ours = Find(made, value.path);
        if (theirs && ours) {
            // A count that the base lacks was counted from nothing.
            const Base::Value* from = base ? Find(*base, value.path) : nullptr;
            joined.emplace_back(&value, Join(*theirs, *ours, value.kind, base && !from ? &nothing : from));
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
    return [growing = std::move(growing)](const std::string& stored, const std::string& made,
                                          const std::string* base) {
        const std::optional<Base::Value> from = base ? std::optional(Base::ParseJson(*base)) : std::nullopt;
        return Base::ToJson(TakeUpDocuments(Base::ParseJson(stored), Base::ParseJson(made), growing,
                                            from ? &*from : nullptr));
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
