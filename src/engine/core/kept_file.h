#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/object.h"
#include "base/value.h"

namespace Engine {

namespace Detail {
struct KeptRun;
}

/// A saved file with a twin beside it, "a_bak.json" for "a.json", that holds the same last save: damage to
/// either copy, or its loss, costs nothing. Each copy is replaced whole, the file first and then its twin,
/// and both are stamped outside their bytes (`Base::Files::GenerationOf`) with the save's number, which never
/// goes back, and the copy's own name, so that of two whole copies that differ, the newer wins: the file
/// after a stop between the two writes, the twin beside a file that a restore brought back older or that
/// could not be written. A damaged copy, or a folder in a copy's place, is never written over: it is set
/// aside as "<copy>.damaged" (the few newest are kept). A copy that cannot be read is left as it is and not
/// written over either.
///
/// What a run makes without the copies is kept apart until it has been joined once with the newest stored
/// save, with every file of the save readable. A run that could read none of the stored saves goes on from
/// the defaults, and its saves go into "<file>.apart-<id>", named by an id of its own. A run that could read
/// a stored save but not every file goes on with that save, joined with what it could read of the saves kept
/// apart, and its saves go into "<file>.held", which holds the stored save it went on from and names the
/// saves kept apart that it holds; where a newer stored save turns up, what it added to its own is joined
/// with that one. The final join first writes "<file>.held" with the joined save and the ids that it holds,
/// then removes those saves kept apart, writes both copies and removes "<file>.held", so that after a stop at
/// any moment each save kept apart is in the newest save once or is still apart, whatever the clock, the save
/// numbers or the file system's attributes say.
class KeptFile {
public:
    /// Throws a `Base::Error` for text that is damaged or not of its kind, and says why.
    using Check = std::function<void(const std::string& text)>;
    /// The text that joins a stored save with one made without it: the stored values, and the progress that
    /// the made one adds (`TakeUpDocuments`), counted from `base`, the older save that it went on from, or
    /// from the defaults where there is none. Without one, the stored save is taken as it is.
    using TakeUp = std::function<std::string(const std::string& stored, const std::string& made,
                                             const std::string* base)>;

    KeptFile(std::string path, Check check, TakeUp takeUp = {});
    /// With a twin of another name, as files of older versions have it.
    KeptFile(std::string path, std::string backupPath, Check check, TakeUp takeUp = {});

    const std::string& Path() const { return _path; }
    const std::string& BackupPath() const { return _backupPath; }
    /// Whether either copy, or a save kept beside them, is there.
    bool Exists() const;

    /// The newest save, joined with the saves kept apart. The log says in one line which copy was not used,
    /// why, and what is used instead, and the copy that was not used is written anew from the one that was,
    /// unless it cannot be read. Where every file can be read, what was kept apart is joined into both copies
    /// here. Empty when there is nothing, or nothing can be used, which is logged as an error. While a file
    /// cannot be read, nothing is written: what the caller goes on with is given.
    std::optional<std::string> Read() const;

    /// Keeps the new save in the file and then in its twin, each tried whatever became of the other; true
    /// when either holds it. When one could not be written, one line says so and which copy keeps the save.
    /// Throws `Base::IoError` when neither could be written, after which both copies are as they were; when
    /// the same copies fail again, false, as that has been said. A copy that cannot be read is never written
    /// over. While the run is held back, the save is kept apart; once every file can be read, it is joined
    /// with the stored save, and that is saved instead and given in `takenUp`, which the caller holds from
    /// then on.
    bool Write(Base::ByteView contents, std::string* takenUp = nullptr) const;
    /// Whether what the caller holds lacks something of the stored saves, as a file could not be read when
    /// the run first read or saved it: until a `Write` has joined them.
    bool IsHeldBack() const;
    /// Erases both copies, and what is kept beside them, in one step: after a stop at any moment in it,
    /// nothing comes back.
    void Delete() const;

    /// A save made without `stored` joined with it, by the file's rule; made from `base` where one is given.
    std::string Join(const std::string& stored, const std::string& made,
                     const std::string* base = nullptr) const;

private:
    friend std::optional<std::string> TakeUnfinishedSave(const KeptFile& file, const std::string& temp,
                                                         const Check& check);
    struct Copy;
    struct Scene;

    enum class Kind { Copy, Held, Apart };
    Copy Look(const std::string& path, Kind kind) const;
    /// Takes the first line off a file beside the copies, and reads what it says; throws when it is damaged.
    static void ReadMark(Copy& copy, Kind kind);
    /// `Read`, with an older version's unfinished save beside the file, which is taken with the rest.
    std::optional<std::string> ReadBeside(const std::string& unfinished) const;
    /// Everything that makes up the save, an older version's unfinished save at `unfinished` included.
    Scene Survey(const std::string& unfinished) const;
    /// Finishes an erase that a stop cut short; false when it could not.
    bool FinishErase() const;
    /// Of the two copies, the newer whole one, joined with the older where an earlier version made it alone.
    std::optional<std::string> NewerCopy(const Scene& scene) const;
    /// The newest stored save: "<file>.held" while it counts, else the unfinished save, else the newer copy,
    /// with what "<file>.held" added to an older save joined in. `base` names it for a run that goes on from
    /// it, and `baseText` gets its text; `joined` gets the saves kept apart that it holds.
    std::optional<std::string> Newest(const Scene& scene, std::string* base, std::set<std::string>* joined,
                                      std::string* baseText = nullptr) const;
    /// The newest of the copies and the unfinished save, and its name; nothing where a file that cannot be
    /// read may hold a newer one.
    std::optional<std::string> NewestCopy(const Scene& scene, std::string& name) const;
    /// "<file>.held", made from a save older than `stored`, joined with it: what it added to that save.
    std::string JoinOlderHeld(const Scene& scene, const std::string& stored) const;
    /// Whether a file that cannot be read may hold a newer save than any that can.
    static bool MayHideNewer(const Scene& scene);
    /// What the run goes on with, and what it is, where a file cannot be read.
    std::optional<std::string> HoldBack(const Scene& scene, Detail::KeptRun& run) const;
    /// The save that joins `made` with the stored saves, once every file can be read; `joined` gets what it
    /// holds.
    std::optional<std::string> FinalJoin(const Scene& scene, const Detail::KeptRun& run,
                                         const std::string& made, std::set<std::string>& joined) const;
    /// Joins the saves kept apart that `joined` lacks into `text`, and adds them to `joined`. The run's own,
    /// `own`, is `made` in place of its file.
    std::optional<std::string> JoinApart(const Scene& scene, std::optional<std::string> text,
                                         std::set<std::string>& joined, const std::string& own = {},
                                         const std::string* made = nullptr) const;
    /// The final join: writes `text` to both copies, so that each save kept apart is in it once.
    /// Keeps a save of a run that cannot read every file, where nothing that cannot be read is written over;
    /// `text` gets what the run goes on with from then on.
    bool KeepApart(const Scene& scene, Detail::KeptRun& run, const std::string& made,
                   std::optional<std::string>& text) const;
    bool Commit(const Scene& scene, const std::string& text, const std::set<std::string>& joined) const;
    /// Whether every file can be read and what the caller holds is the whole of them, so that a read may join
    /// them.
    bool IsSettled(const Scene& scene, const Detail::KeptRun& run) const;
    void Mend(const Scene& scene) const;
    /// Sets the damaged copies aside, which nothing will write over; as a loss where no stored save is left.
    void SetAsideDamaged(const Scene& scene, bool isLoss) const;
    /// Writes "<file>.held" or a save kept apart; throws when it cannot, and that is news, else false.
    bool WriteBeside(const std::string& path, const std::string& text) const;
    /// Tries each copy, and says which could not be written. Throws when none could, and that is news.
    bool WriteCopies(const Scene& scene, Base::ByteView contents) const;
    /// Sets the copy aside and says so in the same line as `then`. The failure when it stays in the way.
    std::optional<std::string> SetAside(const Copy& copy, const std::string& then, bool isLoss) const;
    /// Says once, until it can be read, that the copy is left as it is, and `then`.
    void LeaveUnreadable(const Copy& copy, const std::string& then, bool isLoss) const;
    void Repair(const Copy& copy, const Copy& from) const;
    void Remove(const std::string& path) const;

    std::string _path;
    std::string _backupPath;
    std::string _heldPath;
    Check _check;
    TakeUp _takeUp;
};

/// A value of a document that a run can only add to: a take-up keeps what the run made of it, whatever the
/// stored save says.
struct Growing {
    enum class Kind {
        /// True once set, or a number that is not 0 once set.
        Flag,
        /// The stored count and what the run counted, added: a save made alone counts from the defaults, one
        /// made from an older save from that save's count. A whole number, or any number of which one is not
        /// whole.
        Count,
    };
    /// Member names from the top, "a" then "b" for the member "b" of "a".
    std::vector<std::string> path;
    Kind kind;
};

/// The one rule of a take-up: the stored document, with the members that only `made` has, in objects at any
/// depth, and the `growing` values of both joined. Every other value is the stored one. Where `made` went on
/// from `base`, an older save than `stored`, a count adds only what `made` counted above `base`.
Base::Value TakeUpDocuments(Base::Value stored, const Base::Value& made, const std::vector<Growing>& growing,
                            const Base::Value* base = nullptr);
/// The same for JSON texts.
KeptFile::TakeUp TakeUpJson(std::vector<Growing> growing);
/// For an object that the caller keeps and goes on with: it takes the fields of `joined`, read from the text
/// that a take-up gave. Nothing when the two are of different types.
void TakeUpFields(const Base::Object& joined, const Base::Object& held);

/// Moves a folder, or anything else that is not a file, out of the way of a file that is to be written or
/// moved to `path`, as a damaged copy is set aside, and says so in the log. A file, or nothing, under that
/// name stays as it is. Throws `Base::IoError` when it cannot.
void MakeWayForFile(const std::string& path);
/// The same for a folder that is to be made at `path`: a file, or anything else that is not a folder, under
/// that name is moved aside.
void MakeWayForFolder(const std::string& path);

}  // namespace Engine
