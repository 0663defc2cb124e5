#pragma once

#include <map>

#include "base/callback.h"
#include "engine/core/kept_file.h"
#include "framework/storage/storage.h"

namespace Quorin::IO::StorageFiles {

/// An object that is stored as one file.
class IStorageFileData : public virtual Base::Object {
public:
    virtual void ResetToDefault() = 0;
    /// The stored members that a run can only add to, kept when a save made while the file could not be read
    /// takes up what it holds (`Engine::TakeUpDocuments`). None in the base.
    virtual std::vector<Engine::Growing> GrowingValues() const { return {}; }
};

/// Holds the loaded data objects, and writes them all whenever the application pauses or quits.
class StorageFilesDataManager : public Base::Tracked {
public:
    using DefaultDataFunc = Base::Callback<std::shared_ptr<IStorageFileData>()>;

    /// Names a file by its id or by its definition.
    struct File {
        File(std::string fileId) : id(std::move(fileId)) {}
        File(const char* fileId) : id(fileId) {}

        template <class Definition>
        File(const std::shared_ptr<Definition>& definition)
            : id(definition ? definition->FileId() : std::string()), hasDefinition(definition != nullptr) {}

        /// Empty for no file.
        std::string id;
        /// False only for a missing definition, which names no file at all; an empty id is still a name.
        bool hasDefinition = true;
    };

    StorageFilesDataManager();

    static StorageFilesDataManager& Instance();

    bool IsDataLoaded(const File& file) const { return _filesDatas.contains(file.id); }

    /// Takes the default data when nothing readable is stored. False when the id is not registered, or is
    /// loaded already and `force` is off.
    bool LoadData(const std::string& fileId, const DefaultDataFunc& defaultDataFunc, bool force = false);
    /// Registers the definition if its id is new.
    bool LoadData(const Storages::FileDefinitionPointer& definition, const DefaultDataFunc& defaultDataFunc,
                  bool force = false);

    std::shared_ptr<IStorageFileData> GetData(const File& file) const;

    /// Null also for an object of another type.
    template <class TData>
    std::shared_ptr<TData> GetData(const File& file) const {
        return std::dynamic_pointer_cast<TData>(GetData(file));
    }

    bool UnloadData(const File& file) { return _filesDatas.erase(file.id) > 0; }

    /// Whoever holds a data object keeps it, but it is not written again in this run.
    void UnloadAndDeleteAllFiles();

    /// Does nothing for a missing definition; logs an id that is not loaded, the empty one too.
    void Save(const File& file) const;
    /// A file that fails is logged and does not stop the others.
    void SaveAll() const;

private:
    std::map<std::string, std::shared_ptr<IStorageFileData>> _filesDatas;
};

}  // namespace Quorin::IO::StorageFiles
