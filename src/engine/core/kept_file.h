#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace Engine {

/// A saved file with a twin beside it, "a_bak.json" for "a.json", that holds the same last save: damage to
/// either copy, or its loss, costs nothing. Each copy is replaced whole, the file first and then its twin,
/// and both are stamped with the save's number outside their bytes (`Base::Files::GenerationOf`), so that of
/// two whole copies that differ, the newer wins: the file after a stop between the two writes, the twin
/// beside a file that a restore brought back older. A damaged copy, or a folder in a copy's place, is never
/// written over: it is set aside as "<copy>.damaged" (the few newest are kept). A copy that cannot be read is
/// left as it is and not written over either.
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

    /// Keeps the new save in the file and then in its twin. Throws `Base::IoError` when neither could be
    /// written, after which both copies are as they were. When only one copy could be written, the log says
    /// so and the save is kept in the other. False, and said once for each copy, when there is no copy it may
    /// write: neither can be read, so the game goes on without them and its saves wait for a mended disk.
    bool Write(Base::ByteView contents) const;
    /// Erases both copies in one step: after a stop at any moment in it, neither comes back.
    void Delete() const;

private:
    struct Copy;

    Copy Look(const std::string& path) const;
    /// Finishes an erase that a stop cut short; false when it could not.
    bool FinishErase() const;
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

}  // namespace Engine
