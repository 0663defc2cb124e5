#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace Engine {

/// A saved file with a twin beside it, "a_bak.json" for "a.json", that holds the same last save: damage to
/// either copy, or its loss, costs nothing. Each copy is replaced whole, the file first and then its twin,
/// and both are stamped outside their bytes (`Base::Files::GenerationOf`) with the save's number, which never
/// goes back, and the copy's own name, so that of two whole copies that differ, the newer wins: the file
/// after a stop between the two writes, the twin beside a file that a restore brought back older or that
/// could not be written. A damaged copy, or a folder in a copy's place, is never written over: it is set
/// aside as
/// "<copy>.damaged" (the few newest are kept). A copy that cannot be read is left as it is and not written
/// over either.
///
/// What the copies hold comes first: when a read in this run could not read them, what the caller holds was
/// made without them, and is not saved over them (`IsHeldBack`) until a later read gives their text, which
/// the caller then takes up.
class KeptFile {
public:
    /// Throws a `Base::Error` for text that is damaged or not of its kind, and says why.
    using Check = std::function<void(const std::string& text)>;

    KeptFile(std::string path, Check check);
    /// With a twin of another name, as files of older versions have it.
    KeptFile(std::string path, std::string backupPath, Check check);

    const std::string& Path() const { return _path; }
    const std::string& BackupPath() const { return _backupPath; }
    /// Whether either copy is there.
    bool Exists() const;

    /// The text of the newer whole copy. The log says in one line which copy was not used, why, and what is
    /// used instead, and the copy that was not used is written anew from the one that was, unless it cannot
    /// be read. Empty when there is neither, or no copy can be used, which is logged as an error.
    std::optional<std::string> Read() const;

    /// Keeps the new save in the file and then in its twin, each tried whatever became of the other; true
    /// when either holds it. When one could not be written, one line says so and which copy keeps the save.
    /// Throws `Base::IoError` when neither could be written, after which both copies are as they were; when
    /// the same copies fail again, false, as that has been said. False too, without a word, while the file is
    /// held back.
    bool Write(Base::ByteView contents) const;
    /// Whether the copies are there, but a read in this run could read none of them, or a save found only
    /// copies that it could not read, or damaged, before any read in this run: saves keep nothing until a
    /// `Read` gives the text again.
    bool IsHeldBack() const;
    /// Erases both copies in one step: after a stop at any moment in it, neither comes back.
    void Delete() const;

private:
    struct Copy;

    Copy Look(const std::string& path) const;
    /// Finishes an erase that a stop cut short; false when it could not.
    bool FinishErase() const;
    /// Tries each copy, and says which could not be written. Throws when none could, and that is news.
    bool WriteCopies(const Copy (&copies)[2], Base::ByteView contents) const;
    /// Sets the copy aside and says so in the same line as `what`. False when it stays in the way.
    bool SetAside(const Copy& copy, const std::string& what) const;
    void Repair(const Copy& copy, const Copy& from) const;

    std::string _path;
    std::string _backupPath;
    Check _check;
};

/// Moves a folder, or anything else that is not a file, out of the way of a file that is to be written or
/// moved to `path`, as a damaged copy is set aside, and says so in the log. A file, or nothing, under that
/// name stays as it is. Throws `Base::IoError` when it cannot.
void MakeWayForFile(const std::string& path);
/// The same for a folder that is to be made at `path`: a file, or anything else that is not a folder, under
/// that name is moved aside.
void MakeWayForFolder(const std::string& path);

}  // namespace Engine
