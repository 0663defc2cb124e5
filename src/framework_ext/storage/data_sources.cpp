#include "framework_ext/storage/data_sources.h"

#include "base/files.h"
#include "base/text.h"
#include "engine/core/log.h"
#include "framework/storage/serializer_forms.h"

namespace Modules::Quorin::Storage {

namespace {

using enum DataSourceFileKind;
using ::Quorin::Serializers::LogFailure;
using ::Quorin::Serializers::SerializerForms;

std::string Required(std::string text, const char* parameter) {
    if (Base::IsBlank(text)) {
        throw Base::ArgumentNullError(parameter);
    }
    return text;
}

template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> pointer, const char* parameter) {
    if (!pointer) {
        throw Base::ArgumentNullError(parameter);
    }
    return pointer;
}

/// For use inside a `catch`.
void LogWithDetails(std::string_view failure, const std::string& subject) {
    LogFailure(Base::Format("{0} '{1}'. See below for details.", failure, subject));
}

std::string CopyPath(const std::string& path, std::string_view mark) {
    const std::string stem = Base::Path::Combine(Base::Path::Folder(path), Base::Path::Stem(path));
    return Base::Format("{0}_{1}{2}", stem, mark, Base::Path::Extension(path));
}

}  // namespace

FileSystemDataSourceBase::FileSystemDataSourceBase(const Base::Type& dataModelType,
                                                   const std::string& identifier, std::string path,
                                                   std::shared_ptr<IFileSystemStorage> storage,
                                                   SerializerPointer serializer, StorageScope scope,
                                                   DataSourceBackupMode backupMode)
    : DataSourceBase(dataModelType, identifier),
      _path(Required(std::move(path), "path")),
      _storage(Required(std::move(storage), "storage")),
      _serializer(Required(std::move(serializer), "serializer")),
      _scope(_path.starts_with('/') ? StorageScope::Undefined : scope),
      _backupMode(backupMode) {}

std::string FileSystemDataSourceBase::GetAbsolutePath(DataSourceFileKind kind) {
    if (!_absolutePath) {
        _absolutePath = _scope == StorageScope::Undefined
                            ? _path
                            : Base::Path::Combine(_storage->GetRootPath(_scope), _path);
    }
    if (_backupMode == DataSourceBackupMode::Disabled) {
        return *_absolutePath;
    }
    switch (kind) {
        case Actual:
            return *_absolutePath;
        case Backup:
            return CopyPath(*_absolutePath, "bak");
        case Temp:
            return CopyPath(*_absolutePath, "tmp");
    }
    throw Base::NotSupportedError(Base::Format("File kind '{0}' is not supported.", kind));
}

bool FileSystemDataSourceBase::IsExists() {
    const bool keepsBackup = KeepsBackup();
    return Exists(Actual) || (keepsBackup && Exists(Backup));
}

void FileSystemDataSourceBase::Delete() {
    for (const DataSourceFileKind kind : {Temp, Actual, Backup}) {
        Delete(kind);
    }
}

void FileSystemDataSourceBase::Delete(DataSourceFileKind kind) {
    // Without a backup every kind names the data file itself, which only deleting `Actual` may remove.
    if (KeepsBackup() || kind == Actual) {
        _storage->DeleteFile(GetAbsolutePath(kind));
    }
}

std::shared_ptr<Base::Object> FileSystemDataSourceBase::LoadDataModel() {
    const bool keepsBackup = KeepsBackup();
    const std::shared_ptr<Base::Object> actual = ReadFile(GetAbsolutePath(Actual));
    return actual || !keepsBackup ? actual : ReadFile(GetAbsolutePath(Backup));
}

bool FileSystemDataSourceBase::SaveDataModel(const Storage::DataModel& model) {
    if (!KeepsBackup()) {
        return WriteFile(GetAbsolutePath(Actual), model);
    }
    if (!WriteFile(GetAbsolutePath(Temp), model)) {
        return false;
    }
    PromoteTemporaryFile();
    return true;
}

bool FileSystemDataSourceBase::KeepsBackup() const {
    if (_backupMode != DataSourceBackupMode::Disabled &&
        _backupMode != DataSourceBackupMode::KeepPreviousCopy) {
        throw Base::NotSupportedError(Base::Format("Backup mode '{0}' is not supported.", _backupMode));
    }
    return _backupMode == DataSourceBackupMode::KeepPreviousCopy;
}

std::shared_ptr<Base::Object> FileSystemDataSourceBase::ReadFile(const std::string& path) const {
    if (!_storage->FileExists(path)) {
        return nullptr;
    }
    try {
        const SerializerForms forms(*_serializer);
        return forms ? forms.ReadAndClose(*_storage->OpenFile(path), DataModelType()) : nullptr;
    } catch (const Base::IoError&) {
        LogWithDetails("Failed to load file", path);
    } catch (const std::exception&) {
        LogWithDetails("Failed to deserialize object from file", path);
    }
    return nullptr;
}

bool FileSystemDataSourceBase::WriteFile(const std::string& path, const Base::Object& data) const {
    try {
        if (const SerializerForms forms{*_serializer}) {
            CreateFolderOf(path);
            forms.WriteAndClose(*_storage->CreateFile(path), data);
            return true;
        }
    } catch (const Base::IoError&) {
        LogWithDetails("Failed to save file", path);
    } catch (const std::exception&) {
        LogWithDetails("Failed to serialize object to file", path);
    }
    return false;
}

void FileSystemDataSourceBase::CreateFolderOf(const std::string& path) const {
    auto* folders = dynamic_cast<IHierarchicalFileSystemStorage*>(_storage.get());
    const std::string folder = Base::Path::Folder(path);
    if (folders && !folder.empty() && !folders->DirectoryExists(folder)) {
        folders->CreateDirectory(folder);
    }
}

bool FileSystemDataSourceBase::Loads(const std::string& path) const {
    try {
        const SerializerForms forms(*_serializer);
        return _storage->FileExists(path) && forms &&
               forms.ReadAndClose(*_storage->OpenFile(path), DataModelType()) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

void FileSystemDataSourceBase::PromoteTemporaryFile() {
    const std::string actual = GetAbsolutePath(Actual);
    // Each rename replaces its destination in one step, so a stop between the two leaves the old actual file
    // as the backup. Only an actual file that loads may take the backup's place: a damaged one would push out
    // what is then the last good copy. Without an actual file the backup is the only copy that a load would
    // find, so it stays too.
    if (Loads(actual)) {
        _storage->ReplaceFile(actual, GetAbsolutePath(Backup));
    } else if (Exists(Actual)) {
        Engine::Log::Warning(actual + " does not load: the new data replaces it, and the backup is kept.");
    }
    _storage->ReplaceFile(GetAbsolutePath(Temp), actual);
}

KeyValueDataSourceBase::KeyValueDataSourceBase(const Base::Type& dataModelType, const std::string& identifier,
                                               std::string key, std::shared_ptr<IKeyValueStorage> storage,
                                               SerializerPointer serializer)
    : DataSourceBase(dataModelType, identifier),
      _key(Required(std::move(key), "key")),
      _storage(Required(std::move(storage), "storage")),
      _serializer(Required(std::move(serializer), "serializer")) {}

std::shared_ptr<Base::Object> KeyValueDataSourceBase::LoadDataModel() {
    try {
        std::string text;
        if (!_storage->TryGetValue(_key, text)) {
            return nullptr;
        }
        const SerializerForms forms(*_serializer);
        return forms ? forms.FromText(text, DataModelType()) : nullptr;
    } catch (const Base::ArgumentNullError&) {
        LogFailure("Failed to get data. Key is null");
    } catch (const Base::KeyNotFoundError&) {
        LogFailure("Failed to get data by key '" + _key + "'");
    } catch (const std::exception&) {
        LogWithDetails("Failed to deserialize object from data by key", _key);
    }
    return nullptr;
}

bool KeyValueDataSourceBase::SaveDataModel(const Storage::DataModel& model) {
    try {
        if (const SerializerForms forms{*_serializer, "Unsupported serializer type: '"}) {
            _storage->SetItem(_key, forms.ToText(model));
            _storage->Save();
            return true;
        }
    } catch (const Base::ArgumentNullError&) {
        LogFailure("Failed to set data. Key is null.");
    } catch (const std::exception&) {
        LogWithDetails("Failed to serialize object for key", _key);
    }
    return false;
}

}  // namespace Modules::Quorin::Storage
