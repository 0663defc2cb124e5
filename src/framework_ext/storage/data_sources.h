#pragma once

#include <optional>

#include "engine/core/kept_file.h"
#include "framework_ext/storage/data_source.h"
#include "framework_ext/storage/serializers.h"
#include "framework_ext/storage/storages.h"

/// The two kinds of data source. A blank path or key, a null storage or a null serializer is refused.
namespace Modules::Quorin::Storage {

using SerializerPointer = std::shared_ptr<Serialization::ISerializer>;

enum class DataSourceBackupMode { Disabled, KeepPreviousCopy };
enum class DataSourceFileKind { Actual, Backup, Temp };

/// Keeps a model in one file. With a backup, "Data.dat" has a twin "Data_bak.dat" (`Engine::KeptFile`) that
/// holds the same last save, so a save may stop anywhere and either copy may be lost or damaged; an older
/// version's whole "Data_tmp.dat", the newest save where a stop kept it from its place, is taken by a load,
/// and any other is removed by the next save or erase. Without one, the file is written beside
/// itself and renamed over the old one. The serializer's stored file, if it has none, is the actual file: a
/// member that does not fit keeps its default and is written back as it was. Errors in deleting are thrown.
class FileSystemDataSourceBase : public DataSourceBase {
public:
    /// An absolute path makes the scope `Undefined`, and with that scope the path is used as it is.
    FileSystemDataSourceBase(const Base::Type& dataModelType, const std::string& identifier, std::string path,
                             std::shared_ptr<IFileSystemStorage> storage, SerializerPointer serializer,
                             StorageScope scope, DataSourceBackupMode backupMode);

    const std::string& Path() const { return _path; }
    StorageScope Scope() const { return _scope; }
    DataSourceBackupMode BackupMode() const { return _backupMode; }
    const SerializerPointer& Serializer() const { return _serializer; }
    const std::shared_ptr<IFileSystemStorage>& Storage() const { return _storage; }

    /// The scope's folder is asked for once. Without a backup, every kind is the actual file.
    std::string GetAbsolutePath(DataSourceFileKind kind);
    bool Exists(DataSourceFileKind kind) { return _storage->FileExists(GetAbsolutePath(kind)); }
    /// Reads a file without holding its model; null when it is missing or unreadable.
    DataModelPointer Peek(DataSourceFileKind kind) { return Revive(ReadFile(GetAbsolutePath(kind))); }
    /// Without a backup, only `Actual` deletes anything.
    void Delete(DataSourceFileKind kind);

    bool IsExists() override;
    void Delete() override;

protected:
    std::shared_ptr<Base::Object> LoadDataModel() override;
    bool SaveDataModel(const Storage::DataModel& model) override;

private:
    bool KeepsBackup() const;
    Engine::KeptFile KeptFileOf();
    /// Throws when the bytes hold no model, and says why.
    std::shared_ptr<Base::Object> Decode(const std::string& text) const;
    std::shared_ptr<Base::Object> ReadFile(const std::string& path) const;
    void CreateFolderOf(const std::string& path) const;

    std::string _path;
    std::shared_ptr<IFileSystemStorage> _storage;
    SerializerPointer _serializer;
    StorageScope _scope;
    DataSourceBackupMode _backupMode;
    std::optional<std::string> _absolutePath;
};

template <class T>
class FileSystemDataSource : public FileSystemDataSourceBase {
public:
    FileSystemDataSource(const std::string& identifier, std::string path,
                         std::shared_ptr<IFileSystemStorage> storage, SerializerPointer serializer,
                         StorageScope scope, DataSourceBackupMode backupMode)
        : FileSystemDataSourceBase(Base::TypeOf<T>(), identifier, std::move(path), std::move(storage),
                                   std::move(serializer), scope, backupMode) {}

    FileSystemDataSource(std::string path, std::shared_ptr<IFileSystemStorage> storage,
                         SerializerPointer serializer, StorageScope scope, DataSourceBackupMode backupMode)
        : FileSystemDataSource({}, std::move(path), std::move(storage), std::move(serializer), scope,
                               backupMode) {}

    std::shared_ptr<T> Model() const { return std::static_pointer_cast<T>(DataModel()); }

    std::shared_ptr<T> Peek(DataSourceFileKind kind) {
        return std::static_pointer_cast<T>(FileSystemDataSourceBase::Peek(kind));
    }
};

/// Keeps a model as text under one key. Saving also saves the storage. The serializer's stored file, if it
/// has none, is the key: a member that does not fit keeps its default and is written back as it was.
class KeyValueDataSourceBase : public DataSourceBase {
public:
    KeyValueDataSourceBase(const Base::Type& dataModelType, const std::string& identifier, std::string key,
                           std::shared_ptr<IKeyValueStorage> storage, SerializerPointer serializer);

    const std::string& Key() const { return _key; }
    const SerializerPointer& Serializer() const { return _serializer; }
    const std::shared_ptr<IKeyValueStorage>& Storage() const { return _storage; }

    /// Reads the model without holding it; null when it is missing or unreadable.
    DataModelPointer Peek() { return Revive(LoadDataModel()); }

    bool IsExists() override { return _storage->ContainsKey(_key); }
    void Delete() override { _storage->Remove(_key); }

protected:
    std::shared_ptr<Base::Object> LoadDataModel() override;
    bool SaveDataModel(const Storage::DataModel& model) override;

private:
    std::string _key;
    std::shared_ptr<IKeyValueStorage> _storage;
    SerializerPointer _serializer;
};

template <class T>
class KeyValueDataSource : public KeyValueDataSourceBase {
public:
    KeyValueDataSource(const std::string& identifier, std::string key,
                       std::shared_ptr<IKeyValueStorage> storage, SerializerPointer serializer)
        : KeyValueDataSourceBase(Base::TypeOf<T>(), identifier, std::move(key), std::move(storage),
                                 std::move(serializer)) {}

    KeyValueDataSource(std::string key, std::shared_ptr<IKeyValueStorage> storage,
                       SerializerPointer serializer)
        : KeyValueDataSource({}, std::move(key), std::move(storage), std::move(serializer)) {}

    std::shared_ptr<T> Model() const { return std::static_pointer_cast<T>(DataModel()); }
    std::shared_ptr<T> Peek() { return std::static_pointer_cast<T>(KeyValueDataSourceBase::Peek()); }
};

}  // namespace Modules::Quorin::Storage
