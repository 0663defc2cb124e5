#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/object.h"
#include "base/value.h"

namespace Engine {

/// A saved file with a twin beside it, "a_bak.json" for "a.json", that holds the same last save: damage to
/// either copy, or its loss, costs nothing. Each copy is replaced whole, the file first and then its twin,
/// and both are stamped outside their bytes (`Base::Files::GenerationOf`) with the save's number, which never
/// goes back, and the copy's own name, so that of two whole copies that differ, the newer wins: the file
/// after a stop between the two writes, the twin beside a file that a restore brought back older or that
/// could not be written. A damaged copy, or a folder in a copy's place, is never written over: it is set
/// aside as "<copy>.damaged" (the few newest are kept). A copy that cannot be read is left as it is and not
/// written over either.
///
/// What the copies hold comes first: when a read in this run could not read them, what the caller holds was
/// made without them (`IsHeldBack`). Its saves then go only into the place of a copy that is missing or set
/// aside, or into "<file>.held" when neither copy can be read, marked as made alone; once a copy can be read
/// again, what it holds is taken up (`TakeUp`) into the next save, or by the next launch's read.
class KeptFile {
public:
    /// Throws a `Base::Error` for text that is damaged or not of its kind, and says why.
    using Check = std::function<void(const std::string& text)>;
    /// The text that joins a stored save with one made without it: the stored values, and the progress that
    /// the made one adds (`TakeUpDocuments`). Without one, the stored save is taken as it is.
    using TakeUp = std::function<std::string(const std::string& stored, const std::string& made)>;

    KeptFile(std::string path, Check check, TakeUp takeUp = {});
    /// With a twin of another name, as files of older versions have it.
    KeptFile(std::string path, std::string backupPath, Check check, TakeUp takeUp = {});

    const std::string& Path() const { return _path; }
    const std::string& BackupPath() const { return _backupPath; }
    /// Whether either copy, or a held save, is there.
    bool Exists() const;

    /// The text of the newer whole copy. The log says in one line which copy was not used, why, and what is
    /// used instead, and the copy that was not used is written anew from the one that was, unless it cannot
    /// be read. Of a save made alone and the older copy that it was made without, both taken up. Empty when
    /// there is neither, or no copy can be used, which is logged as an error. While the file is held back it
    /// writes nothing, and gives what is there without taking it for read: the next save takes it up.
    std::optional<std::string> Read() const;

    /// Keeps the new save in the file and then in its twin, each tried whatever became of the other; true
    /// when either holds it. When one could not be written, one line says so and which copy keeps the save.
    /// Throws `Base::IoError` when neither could be written, after which both copies are as they were; when
    /// the same copies fail again, false, as that has been said. A copy that cannot be read is never written
    /// over: while one cannot, the save goes only into the other's place, and while neither can, into the
    /// held save beside them. While the file is held back, what a copy that can be read again holds is taken
    /// up into `contents`, and that is saved instead and given in `takenUp`, which the caller holds from then
    /// on.
    bool Write(Base::ByteView contents, std::string* takenUp = nullptr) const;
    /// Whether the copies are there, but a read in this run could read none of them, or only a save made
    /// alone beside one it could not read, or a save found only such copies before any read in this run:
    /// what the caller holds lacks what they hold until a `Write` has taken it up.
    bool IsHeldBack() const;
    /// Erases both copies in one step: after a stop at any moment in it, neither comes back.
    void Delete() const;

    /// The newest save that was made alone, beside a copy that could not be read, and that no copy has taken
    /// up since: the held save, or a copy so marked. Nothing when there is none.
    std::optional<std::string> SaveMadeAlone() const;
    /// A save made alone, `made`, joined with a stored save that it was made without, by the file's rule.
    std::string Join(const std::string& stored, const std::string& made) const;

private:
    struct Copy;

    Copy Look(const std::string& path) const;
    /// Finishes an erase that a stop cut short; false when it could not.
    bool FinishErase() const;
    std::optional<std::string> ReadCopies(const Copy& file, const Copy& twin) const;
    /// Whether the held save is newer than the copies, so that they have not taken it up.
    static bool IsNewest(const Copy& held, const Copy& file, const Copy& twin);
    /// Tries each copy, and says which could not be written. Throws when none could, and that is news. The
    /// save is numbered above `highest` and every number the copies carry.
    bool WriteCopies(const Copy (&copies)[2], Base::ByteView contents, bool isAlone,
                     std::optional<std::uint64_t> highest) const;
    /// Sets the copy aside and says so in the same line as `then`. The failure when it stays in the way.
    std::optional<std::string> SetAside(const Copy& copy, const std::string& then, bool isLoss) const;
    /// Says once, until it can be read, that the copy is left as it is, and `then`.
    void LeaveUnreadable(const Copy& copy, const std::string& then, bool isLoss) const;
    void Repair(const Copy& copy, const Copy& from) const;
    /// Removes the held save, which the copies have taken up.
    void DropHeld() const;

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
        /// The stored count and what the run counted, added: a save made alone counts from the defaults. A
        /// whole number, or any number of which one is not whole.
        Count,
    };
    /// Member names from the top, "a" then "b" for the member "b" of "a".
    std::vector<std::string> path;
    Kind kind;
};

/// The one rule of a take-up: the stored document, with the members that only `made` has, in objects at any
/// depth, and the `growing` values of both joined. Every other value is the stored one.
Base::Value TakeUpDocuments(Base::Value stored, const Base::Value& made, const std::vector<Growing>& growing);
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
