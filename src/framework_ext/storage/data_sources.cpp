/*
 * Stores models in files or under keys by way of a serializer wrapped in SerializerForms. A file
 * source with a backup loads and saves through KeptFile, to which it hands Decode as the test of
 * whether a text holds a model; one without a backup reads through the storage and replaces the
 * file in one step. Both kinds of source name their file or key to the serializer before using it.
 * A model that cannot be serialized is logged and the save returns false, with the stored data
 * untouched.
 */
#include "framework_ext/storage/data_sources.h"

#include "base/files.h"
#include "base/text.h"
#include "engine/core/kept_file.h"
#include "engine/core/log.h"
#include "engine/core/unfinished_save.h"
#include "framework/storage/serializer_forms.h"

namespace Modules::Quorin::Storage {

namespace {

using enum DataSourceFileKind;
using ::Quorin::Serializers::LogFailure;
using ::Quorin::Serializers::SerializerForms;

// Hands its argument back so that it can stand in a constructor's initializer list and stop
// construction on a bad value.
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

// The mark goes between stem and extension, so the copy lies in the same folder: "saves/Data.dat"
// with "tmp" gives "saves/Data_tmp.dat".
std::string CopyPath(const std::string& path, std::string_view mark) {
    const std::string stem = Base::Path::Combine(Base::Path::Folder(path), Base::Path::Stem(path));
    return Base::Format("{0}_{1}{2}", stem, mark, Base::Path::Extension(path));
}

}  // namespace

// The scope is worked out from the member _path, since the parameter has been moved from by then;
// _path must therefore stay declared before _scope. A leading slash decides: "/data/a.dat" with
// Roaming becomes Undefined, while "a.dat" stays Roaming.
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

// The first call also names the file to the serializer, so loading and saving must ask for a path
// before they use the serializer. A name that the serializer already has is left alone.
std::string FileSystemDataSourceBase::GetAbsolutePath(DataSourceFileKind kind) {
    if (!_absolutePath) {
        _absolutePath = _scope == StorageScope::Undefined
                            ? _path
                            : Base::Path::Combine(_storage->GetRootPath(_scope), _path);
        // A saved model, which a later version may have written: what does not fit is kept, not refused.
        auto* format = dynamic_cast<::Quorin::Serializers::LibJsonSerializerBase*>(_serializer.get());
        if (format && format->StoredFile.empty()) {
            format->StoredFile = *_absolutePath;
        }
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
    // Reached only by a value that is none of the three enumerators.
    throw Base::NotSupportedError(Base::Format("File kind '{0}' is not supported.", kind));
}

bool FileSystemDataSourceBase::IsExists() {
    return KeepsBackup() ? KeptFileOf().Exists() : Exists(Actual);
}

void FileSystemDataSourceBase::Delete() {
    if (!KeepsBackup()) {
        Delete(Actual);
        return;
    }
    // An older version's unfinished save goes first.
    Delete(Temp);
    // Not reached if deleting Temp throws. The copies then stay, so the unfinished save is never
    // left as the only thing a load could find.
    KeptFileOf().Delete();
}

void FileSystemDataSourceBase::Delete(DataSourceFileKind kind) {
    // Without a backup every kind names the data file itself, which only deleting `Actual` may remove.
    if (KeepsBackup() || kind == Actual) {
        _storage->DeleteFile(GetAbsolutePath(kind));
    }
}

std::shared_ptr<Base::Object> FileSystemDataSourceBase::LoadDataModel() {
    if (!KeepsBackup()) {
        return ReadFile(GetAbsolutePath(Actual));
    }
    // An older version's last save, which a stop kept from its place, is newer than the copies; what is
    // damaged or cannot be read is said there.
    std::optional<std::string> text = Engine::TakeUnfinishedSave(
        KeptFileOf(), GetAbsolutePath(Temp), [this](const std::string& temp) { Decode(temp); });
    if (!text) {
        text = KeptFileOf().Read();
    }
    if (!text) {
        // Null is no error to Load, which makes a new model instead.
        return nullptr;
    }
    try {
        // The callbacks given to KeptFile and TakeUnfinishedSave drop the object that Decode
        // builds, so the chosen text is decoded here to get it.
        return Decode(*text);
    } catch (const std::exception&) {
        LogWithDetails("Failed to deserialize object from file", GetAbsolutePath(Actual));
    }
    return nullptr;
}

bool FileSystemDataSourceBase::SaveDataModel(const Storage::DataModel& model) {
    const std::string actual = GetAbsolutePath(Actual);
    // The whole model is turned into bytes in memory first, so a serializer that fails halfway
    // leaves the stored file as it was.
    Base::MemoryStream bytes;
    try {
        const SerializerForms forms(*_serializer);
        if (!forms) {
            return false;
        }
        forms.WriteAndClose(bytes, model);
    } catch (const std::exception&) {
        LogWithDetails("Failed to serialize object to file", actual);
        return false;
    }
    try {
        CreateFolderOf(actual);
        if (!KeepsBackup()) {
            // Beside the file, and then over it, so that a stop leaves the save before whole.
            Engine::MakeWayForFile(actual);
            Base::Files::WriteAtomically(actual, bytes.Contents());
            return true;
        }
        const Engine::KeptFile file = KeptFileOf();
        std::string takenUp;
        if (!file.Write(bytes.Contents(), &takenUp)) {
            // It failed as before, which has been said.
            return false;
        }
        // The text taken up is a whole serialized model, so it is decoded into a temporary object
        // that lives only while its fields are taken over.
        if (!takenUp.empty()) {
            // Made while the file could not be read: the model goes on with what it holds.
            Engine::TakeUpFields(*Decode(takenUp), model);
        }
        // Returning here skips the deletion of Temp below; the save itself counts as made.
        if (file.IsHeldBack()) {
            // An older version's unfinished save may be all that can be read once the copies can.
            return true;
        }
    } catch (const Base::IoError&) {
        LogWithDetails("Failed to save file", actual);
        return false;
    }
    // An older version's unfinished save is older than both copies now.
    try {
        // This has a try of its own because the save is already made: a leftover that cannot be
        // deleted earns a warning, not a false result.
        Delete(Temp);
    } catch (const Base::IoError& error) {
        Engine::Log::Warning(GetAbsolutePath(Temp) +
                             " stays, older than the save beside it: " + error.what());
    }
    return true;
}

// The constructor accepts an unknown mode; the exception comes from here, when an operation first
// asks.
bool FileSystemDataSourceBase::KeepsBackup() const {
    if (_backupMode != DataSourceBackupMode::Disabled &&
        _backupMode != DataSourceBackupMode::KeepPreviousCopy) {
        throw Base::NotSupportedError(Base::Format("Backup mode '{0}' is not supported.", _backupMode));
    }
    return _backupMode == DataSourceBackupMode::KeepPreviousCopy;
}

Engine::KeptFile FileSystemDataSourceBase::KeptFileOf() {
    // The callback holds a bare pointer to this source, so the KeptFile must not outlive it. It is
    // built anew for each use.
    return Engine::KeptFile(GetAbsolutePath(Actual), GetAbsolutePath(Backup),
                            [this](const std::string& text) { Decode(text); });
}

// Never returns null: the callbacks can report a bad text only by an exception, and SaveDataModel
// dereferences the result at once.
std::shared_ptr<Base::Object> FileSystemDataSourceBase::Decode(const std::string& text) const {
    const SerializerForms forms(*_serializer);
    if (!forms) {
        throw Base::NotSupportedError("its serializer reads nothing");
    }
    Base::MemoryStream stream(Base::ToBytes(text));
    std::shared_ptr<Base::Object> data = forms.ReadAndClose(stream, DataModelType());
    if (!data) {
        throw Base::FormatError("it holds no data");
    }
    return data;
}

// Reads just the file it is given and never turns to the twin, so Peek of one kind can give null
// where a load would still find the model in the other copy.
std::shared_ptr<Base::Object> FileSystemDataSourceBase::ReadFile(const std::string& path) const {
    if (!_storage->FileExists(path)) {
        return nullptr;
    }
    // The handler for IoError must stay above the general one, or a failed read would be logged as
    // a failure to deserialize.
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

// Nothing is made when the storage has no notion of folders, which the cast shows by null, or when
// the path names none, as with a bare "Data.dat".
void FileSystemDataSourceBase::CreateFolderOf(const std::string& path) const {
    auto* folders = dynamic_cast<IHierarchicalFileSystemStorage*>(_storage.get());
    const std::string folder = Base::Path::Folder(path);
    if (folders && !folder.empty() && !folders->DirectoryExists(folder)) {
        folders->CreateDirectory(folder);
    }
}

KeyValueDataSourceBase::KeyValueDataSourceBase(const Base::Type& dataModelType, const std::string& identifier,
                                               std::string key, std::shared_ptr<IKeyValueStorage> storage,
                                               SerializerPointer serializer)
    : DataSourceBase(dataModelType, identifier),
      _key(Required(std::move(key), "key")),
      _storage(Required(std::move(storage), "storage")),
      _serializer(Required(std::move(serializer), "serializer")) {
    // A saved model, which a later version may have written: what does not fit is kept, not refused.
    auto* format = dynamic_cast<::Quorin::Serializers::LibJsonSerializerBase*>(_serializer.get());
    if (format && format->StoredFile.empty()) {
        // The quotes become part of the name: the key Settings is stored as "Settings", quotes
        // included.
        format->StoredFile = "\"" + _key + "\"";
    }
}

std::shared_ptr<Base::Object> KeyValueDataSourceBase::LoadDataModel() {
    try {
        std::string text;
        if (!_storage->TryGetValue(_key, text)) {
            // An absent key is an ordinary case and logs nothing, unlike the failures below. Both
            // end in null, from which Load makes a new model.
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
            // The text is complete before SetItem runs, so if ToText throws, the key keeps its old
            // value.
            _storage->SetItem(_key, forms.ToText(model));
            // True is returned only after the storage's own Save has come back; an exception from
            // it is logged and gives false, although the item has been set by then.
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
