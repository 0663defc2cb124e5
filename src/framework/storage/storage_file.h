#pragma once

#include "base/statics.h"
#include "base/type_builder.h"
#include "framework/storage/storage_files_data_manager.h"

namespace Quorin::IO::StorageFiles {

namespace StorageFileUtils {

constexpr const char* DefaultVersion = "default";

/// "Player_FileId" for a class `Player`.
std::string GenerateDefaultFileId(const Base::Type& type);

/// A file in the data folder that keeps its previous copy.
Storages::FileDefinitionPointer GenerateDefaultFileDefinition(const Base::Type& type,
                                                              const std::string& fileId);

template <class T>
std::string GenerateDefaultFileId() {
    return GenerateDefaultFileId(Base::TypeOf<T>());
}

template <class T>
Storages::FileDefinitionPointer GenerateDefaultFileDefinition(
    const std::string& fileId = GenerateDefaultFileId<T>()) {
    return GenerateDefaultFileDefinition(Base::TypeOf<T>(), fileId);
}

}  // namespace StorageFileUtils

/// Base of a class with one stored instance, which is read on first use and written at every pause. `T` has
/// a public default constructor, and its description begins with `type.Extends<StorageFileSingleton<T>>()`.
template <class T>
class StorageFileSingleton : public IStorageFileData {
public:
    static void Describe(Base::TypeBuilder<StorageFileSingleton>& type) {
        type.Property("storageFileVersion", &StorageFileSingleton::StorageFileVersion);
    }

    /// Throws until the foundation's host has been created.
    static T& Instance() {
        if (!*_instance) {
            LoadInstance();
        }
        return **_instance;
    }

    void Save() const { StorageFilesDataManager::Instance().Save(_fileDefinition); }

    /// Written, but never read back.
    virtual std::string StorageFileVersion() const { return StorageFileUtils::DefaultVersion; }

protected:
    /// Null selects the default definition.
    virtual Storages::FileDefinitionPointer GetFileDefinition() const { return nullptr; }

    /// Once, after the instance was read or given its defaults. `Instance` already answers.
    virtual void OnAfterLoad() {}

private:
    static void LoadInstance();

    static inline Base::Static<std::shared_ptr<T>> _instance;
    Storages::FileDefinitionPointer _fileDefinition;
};

/// A stored object of a class that is no singleton. Wrappers of one file share one object.
template <class TData>
class StorageFileWrapper {
public:
    explicit StorageFileWrapper(std::shared_ptr<TData> defaultData = nullptr)
        : StorageFileWrapper(Storages::FileDefinitionPointer(), std::move(defaultData)) {}

    explicit StorageFileWrapper(const std::string& fileId, std::shared_ptr<TData> defaultData = nullptr)
        : StorageFileWrapper(StorageFileUtils::GenerateDefaultFileDefinition<TData>(fileId),
                             std::move(defaultData)) {}

    explicit StorageFileWrapper(const Storages::FileDefinitionPointer& definition,
                                std::shared_ptr<TData> defaultData = nullptr)
        : _fileDefinition(definition ? definition
                                     : StorageFileUtils::GenerateDefaultFileDefinition<TData>()) {
        if (!defaultData) {
            defaultData = std::make_shared<TData>();
            defaultData->ResetToDefault();
        }
        StorageFilesDataManager& manager = StorageFilesDataManager::Instance();
        manager.LoadData(_fileDefinition, [&defaultData] { return defaultData; });
        _data = manager.GetData<TData>(_fileDefinition);
    }

    const std::shared_ptr<TData>& Data() const { return _data; }
    /// The file goes on storing the object that was loaded.
    void SetData(std::shared_ptr<TData> data) { _data = std::move(data); }

    void Save() const { StorageFilesDataManager::Instance().Save(_fileDefinition); }

private:
    Storages::FileDefinitionPointer _fileDefinition;
    std::shared_ptr<TData> _data;
};

namespace Detail {

[[noreturn]] void ThrowFileTaken(const std::string& fileId);

}  // namespace Detail

template <class T>
void StorageFileSingleton<T>::LoadInstance() {
    const auto fresh = std::make_shared<T>();
    StorageFileSingleton& defaults = *fresh;
    Storages::FileDefinitionPointer definition = defaults.GetFileDefinition();
    if (!definition) {
        definition = StorageFileUtils::GenerateDefaultFileDefinition<T>();
    }
    StorageFilesDataManager& manager = StorageFilesDataManager::Instance();
    manager.LoadData(definition, [&] {
        defaults.ResetToDefault();
        return fresh;
    });
    *_instance = manager.GetData<T>(definition);
    if (!*_instance) {
        Detail::ThrowFileTaken(definition->FileId());
    }
    StorageFileSingleton& loaded = **_instance;
    loaded._fileDefinition = definition;
    loaded.OnAfterLoad();
}

}  // namespace Quorin::IO::StorageFiles
