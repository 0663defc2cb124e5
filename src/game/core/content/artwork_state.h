#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/object.h"

namespace Base {
template <class T>
class TypeBuilder;
class UnreadValues;
}  // namespace Base

namespace Kelvary {
class ArtworkData;
}

namespace Kelvary::Serialization {

/// A record kept as JSON in "<name>.sav" in the data folder, with a twin "<name>_bak.sav" that holds the same
/// last save. A name that could lead out of that folder is a `Base::ArgumentError`.
template <class T>
class Serializable : public Base::Object {
public:
    /// A missing file is first written, from the catalogue's artwork of that name. A damaged copy is set
    /// aside and the other one used; null, and logged, only when neither copy is a state. A member of another
    /// kind, or out of range, keeps its default and is logged once in each run that reads it.
    static std::shared_ptr<T> Load(const std::string& name);
    static bool IsExists(const std::string& name);
    static void Delete(const std::string& name);

    /// Throws `Base::IoError`, and both copies are then still whole. What the load did not take, such as a
    /// later version's values, is written back as it was, unless the record holds a new value there. Where
    /// the file could not be read when this was made, no copy that cannot be read is saved over, and once it
    /// can be read, this takes up what it holds, keeping what the run unlocked, finished and attempted.
    void Save(const std::string& name);
    /// The same on a pool thread, so that the caller does not wait for the disk; whatever reads, writes or
    /// erases the file next waits for it instead. A failure is logged. A save that has not begun when the
    /// engine stops is dropped: only for a state that the next launch makes again as it was.
    void SaveInPool(const std::string& name) const;

private:
    /// The record that `text`, the file of `name`, holds, with what it could not take kept for the next save.
    static std::shared_ptr<T> ParseNamed(const std::string& name, const std::string& text);

    std::shared_ptr<Base::UnreadValues> _unread;
};

/// What the player has done with one artwork.
class ArtworkStateData : public Serializable<ArtworkStateData> {
public:
    static void Describe(Base::TypeBuilder<ArtworkStateData>& type);

    /// With every piece loose. Nothing is saved.
    static std::shared_ptr<ArtworkStateData> Create(const ArtworkData& artwork);

    using Serializable::Save;
    using Serializable::SaveInPool;
    void Save() { Save(name); }
    void SaveInPool() const { SaveInPool(name); }

    bool IsOpen() const { return Unlocked; }
    bool IsNew() const { return isNew; }
    bool IsAvailable() const { return isAvailable; }
    bool IsComplete() const { return isComplete; }
    bool IsHardArtwork() const { return isHardArtwork; }
    int AttemptsCount() const { return attemptsCount; }
    void SetIsOpen(bool value) { Unlocked = value; }
    void SetIsNew(bool value) { isNew = value; }
    void SetIsAvailable(bool value) { isAvailable = value; }
    void SetIsComplete(bool value) { isComplete = value; }
    void SetIsHardArtwork(bool value) { isHardArtwork = value; }
    void SetAttemptsCount(int count) { attemptsCount = count; }

    std::string name;
    /// For each piece, from 0 (loose) to 1 (placed).
    std::vector<float> Progress;
    bool Edited = false;
    std::vector<int> History;
    bool Unlocked = false;
    bool isNew = false;
    bool isAvailable = false;
    bool isComplete = false;
    bool isHardArtwork = false;
    int attemptsCount = 0;
};

}  // namespace Kelvary::Serialization
