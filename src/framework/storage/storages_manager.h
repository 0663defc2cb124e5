#pragma once

#include <map>

#include "framework/storage/storage.h"

namespace Quorin::IO::StorageFiles {

/// The registry of storages and file definitions; it starts with the framework's three storages. A missing
/// or duplicate id is logged, and answered with false or null.
class StoragesManager {
public:
    using Definition = Storages::IStorageFileDefinition;

    StoragesManager();

    static StoragesManager& Instance();

    /// With `force` these two replace what has the same id.
    bool RegisterStorage(std::shared_ptr<Storages::IStorage> storage, bool force = false);
    bool RegisterFileDefinition(Storages::FileDefinitionPointer definition, bool force = false);

    bool IsFileRegistered(const std::string& fileId) const { return _filesDefinitions.contains(fileId); }
    bool IsFileRegistered(const Definition& definition) const {
        return IsFileRegistered(definition.FileId());
    }

    std::shared_ptr<Base::Object> LoadFile(const std::string& fileId) const;
    std::shared_ptr<Base::Object> LoadFile(const Definition& definition) const;

    /// By id or by definition. An object of another type is an invalid-cast error.
    template <class T, class File>
    std::shared_ptr<T> LoadFile(const File& file) const {
        const std::shared_ptr<Base::Object> loaded = LoadFile(file);
        auto typed = std::dynamic_pointer_cast<T>(loaded);
        if (loaded && !typed) {
            ThrowWrongType(*loaded);
        }
        return typed;
    }

    bool SaveFile(const std::string& fileId, const Base::Object& data) const;
    bool SaveFile(const Definition& definition, const Base::Object& data) const;
    bool DeleteFile(const std::string& fileId) const;
    bool DeleteFile(const Definition& definition) const;
    bool FileExists(const std::string& fileId) const;
    bool FileExists(const Definition& definition) const;

    /// Also forgets their definitions.
    void DeleteAllFiles();

private:
    [[noreturn]] static void ThrowWrongType(const Base::Object& loaded);

    Storages::FileDefinitionPointer DefinitionFor(const char* action, const std::string& fileId) const;
    std::shared_ptr<Storages::IStorage> StorageFor(const char* action, const Definition& definition) const;

    std::map<std::string, std::shared_ptr<Storages::IStorage>> _storages;
    std::map<std::string, Storages::FileDefinitionPointer> _filesDefinitions;
};

}  // namespace Quorin::IO::StorageFiles
