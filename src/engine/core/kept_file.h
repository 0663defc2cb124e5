#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace Engine {

/// A saved file with a twin beside it, "a_bak.json" for "a.json", that holds the same last save: damage to
/// either copy, or its loss, costs nothing. Each copy is replaced whole, the file first and then its twin,
/// so a stop in between leaves the file new and the twin old, both whole. A damaged copy is never written
/// over: it is set aside as "<copy>.damaged".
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

    /// The text of the file or, when that is missing or damaged, of its twin. The log says in one line which
    /// copy was damaged or missing and what is used instead, and the copy that was not used is written anew
    /// from the one that was. Empty when there is neither, or no copy passes the check, which is logged as an
    /// error.
    std::optional<std::string> Read() const;

    /// Throws `Base::IoError`, after which both copies are whole.
    void Write(Base::ByteView contents) const;
    void Delete() const;

private:
    /// Empty for a copy that passes the check, else why it does not.
    std::string Damage(const std::string& text) const;
    /// Sets the copy aside and says so in the same line as `what`. False when it stays in the way.
    bool SetAside(const std::string& copy, const std::string& why, const std::string& what) const;
    void Repair(const std::string& copy, const std::string& text) const;

    std::string _path;
    std::string _backupPath;
    Check _check;
};

}  // namespace Engine
