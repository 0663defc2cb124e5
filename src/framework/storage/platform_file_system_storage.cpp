/*
 * Keeps data objects as BSON files, either as one plain file or as a kept file with a twin. Each
 * operation first resolves the definition to an `Access`, then branches on `KeepsBackup`: without
 * a backup it works on the current file alone, with one it goes through the `Engine::KeptFile`
 * that `KeptFileOf` builds. That object is given its ways of checking and merging bytes from here.
 * A temporary copy beside the file is settled before a load reads the copies, and removed after a
 * save that was not held back.
 */
#include "framework/storage/platform_file_system_storage.h"
#include "framework/storage/storage_files_data_manager.h"

#include <optional>

#include "base/files.h"
#include "base/text.h"
#include "base/type.h"
#include "base/value.h"
#include "engine/core/log.h"
#include "engine/core/unfinished_save.h"
#include "framework/foundation/quorin_foundation.h"
#include "framework/storage/serializer_forms.h"
#include "framework/storage/serializers.h"

namespace Quorin::IO::Storages::PlatformFileSystem {

namespace {

using enum FileReplicaType;
using Definition = PlatformFileSystemStorageFileDefinition;

// Refuses a mode outside the two known ones, such as a number cast to the enum, instead of
// treating it as having no backup.
bool KeepsBackup(const Definition& definition) {
    if (definition.BackupMode != BackupMode::Disabled &&
        definition.BackupMode != BackupMode::KeepPreviousCopy) {
        throw Base::NotSupportedError(
            Base::Format("Backup mode '{0}' is not supported", definition.BackupMode));
    }
    return definition.BackupMode == BackupMode::KeepPreviousCopy;
}

std::string InScope(const std::string& path, FileSystemStorageScope scope) {
    if (scope == FileSystemStorageScope::None) {
        return path;
    }
    // The foundation is asked only when there is a scope, so a path with `None` does not depend on
    // it. `Internal` and `Native` both lead to the internal folder.
    const QuorinFoundation& foundation = QuorinFoundation::Instance();
    return Base::Path::Combine(scope == FileSystemStorageScope::External ? foundation.ExternalStoragePath()
                                                                         : foundation.InternalStoragePath(),
                               path);
}

std::string SuffixOf(FileReplicaType replica) {
    switch (replica) {
        case Current:
            return ".bson";
        case Backup:
            return "_bak.bson";
        case Temp:
            return "_tmp.bson";
    }
    // Reached only by a value outside the enum, as each named replica returns above.
    throw Base::NotSupportedError(Base::Format("file replica type '{0}' is not supported", replica));
}

}  // namespace

PlatformFileSystemStorageFileDefinition::PlatformFileSystemStorageFileDefinition(
    std::string path, const Base::Type& dataType, FileSystemStorageScope scope,
    PlatformFileSystem::BackupMode backupMode)
    : Path(std::move(path)), DataType(dataType), Scope(scope), BackupMode(backupMode) {
    if (Path.empty()) {
        throw Base::ArgumentNullError("path", "Argument 'path' cannot be null or empty");
    }
    // Only a warning: the definition is still made, and its path is later used as it stands.
    if (Scope == FileSystemStorageScope::None) {
        Engine::Log::Warning(Base::Format(
            "A scope is not specified for the file '{0}'. You have to specify it for multi-platform support.",
            Path));
    }
}

std::string PlatformFileSystemStorageFileDefinition::StorageId() const {
    return PlatformFileSystemStorage::ID;
}

bool PlatformFileSystemStorage::Exists(const IStorageFileDefinition& definition) {
    const Access access = AccessTo(definition);
    if (!access) {
        return false;
    }
    // With a backup the kept file gives the answer, so this may differ from asking for the
    // `Current` replica alone.
    return KeepsBackup(*access.definition) ? KeptFileOf(access).Exists() : Exists(definition, Current);
}

std::shared_ptr<Base::Object> PlatformFileSystemStorage::Load(const IStorageFileDefinition& definition) {
    const Access access = AccessTo(definition);
    if (!access) {
        return nullptr;
    }
    if (!KeepsBackup(*access.definition)) {
        return Load(definition, Current);
    }
    // Must come before the read: a whole temporary copy may be newer than both the file and its
    // twin, and reading first would return the older data.
    if (auto newest = TakeUnfinishedSave(access)) {
        return newest;
    }
    // An older version's backup, a save older than its file, is a twin that its file beats, unless the file
    // is damaged: then it is the last good save.
    const std::optional<std::string> bytes = KeptFileOf(access).Read();
    // No bytes means no save, hence null. Bytes that do not decode make `Decode` throw, and
    // nothing here catches it, so a caller can tell a missing save from an unreadable one.
    return bytes ? Decode(access, *bytes) : nullptr;
}

bool PlatformFileSystemStorage::Save(const IStorageFileDefinition& definition, const Base::Object& data) {
    const Access access = AccessTo(definition);
    if (!access) {
        return false;
    }
    if (!KeepsBackup(*access.definition)) {
        return CommonFileSystemStorage::Save(access, GetPath(*access.definition, Current), data);
    }
    const std::string current = GetPath(*access.definition, Current);
    // The object is serialized wholly into memory before a file is touched, so a serializer that
    // fails halfway leaves the stored copies as they were.
    Base::MemoryStream bytes;
    try {
        const SerializerPointer serializer = GetSerializer(*access.definition);
        const Serializers::SerializerForms forms(*serializer);
        if (!forms) {
            return false;
        }
        forms.WriteAndClose(bytes, data);
    } catch (const std::exception&) {
        Serializers::LogFailure("Failed to serialize object to file " + current);
        return false;
    }
    try {
        const Engine::KeptFile file = KeptFileOf(access);
        // Filled by `Write` when the file held data that had to be joined with this save; it stays
        // empty otherwise.
        std::string takenUp;
        if (!file.Write(bytes.Contents(), &takenUp)) {
            // It failed as before, which has been said.
            return false;
        }
        // Done before the held-back check below, so the object in use gets the stored members in
        // either case.
        if (!takenUp.empty()) {
            TakeUp(access, takenUp, data);
        }
        if (file.IsHeldBack()) {
            // What an older version left stays, as it may be all that can be read once the copies can.
            return true;
        }
    } catch (const Base::IoError&) {
        Serializers::LogFailure("Failed to save file " + current);
        return false;
    }
    // Only after a successful write: until then the temporary copy may be the newest save there
    // is. Failing to delete it gives a warning, and the save still counts as done.
    DeleteOlderLeftover(access);
    return true;
}

bool PlatformFileSystemStorage::Delete(const IStorageFileDefinition& definition) {
    const Access access = AccessTo(definition);
    if (!access) {
        return false;
    }
    if (!KeepsBackup(*access.definition)) {
        Delete(definition, Current);
        return true;
    }
    // An older version's unfinished save goes first: left alone it would be taken for the newest one.
    Delete(definition, Temp);
    KeptFileOf(access).Delete();
    return true;
}

std::string PlatformFileSystemStorage::GetPath(const Definition& definition, FileReplicaType replica) const {
    const std::string path = InScope(definition.Path, definition.Scope);
    // The extension is cut off before the suffix goes on: `saves/slot.dat` loses its four last
    // characters and becomes `saves/slot.bson`, `saves/slot_bak.bson` or `saves/slot_tmp.bson`.
    // Paths that differ in their extension alone, such as `slot.dat` and `slot.txt`, therefore
    // share the same files.
    return path.substr(0, path.size() - Base::Path::Extension(path).size()) + SuffixOf(replica);
}

bool PlatformFileSystemStorage::Exists(const IStorageFileDefinition& definition, FileReplicaType replica) {
    const Access access = AccessTo(definition);
    return access && access.provider->FileExists(GetPath(*access.definition, replica));
}

// Reads exactly the named replica, with no fallback to another copy and no handling of an
// unfinished save.
std::shared_ptr<Base::Object> PlatformFileSystemStorage::Load(const IStorageFileDefinition& definition,
                                                              FileReplicaType replica) {
    const Access access = AccessTo(definition);
    return access ? CommonFileSystemStorage::Load(access, GetPath(*access.definition, replica)) : nullptr;
}

bool PlatformFileSystemStorage::Delete(const IStorageFileDefinition& definition, FileReplicaType replica) {
    const Access access = AccessTo(definition);
    if (access) {
        // Deletes without asking whether the file exists; the result tells only whether the
        // definition belongs to this storage.
        access.provider->DeleteFile(GetPath(*access.definition, replica));
    }
    return static_cast<bool>(access);
}

std::string PlatformFileSystemStorage::GetPath(const Definition& definition) const {
    return GetPath(definition, Current);
}

SerializerPointer PlatformFileSystemStorage::GetSerializer(const Definition& definition) const {
    const auto serializer = std::make_shared<Serializers::LibBsonSerializer>();
    // The path of the current copy, whichever copy the bytes really came from.
    serializer->StoredFile = GetPath(definition, Current);
    return serializer;
}

FileProviderPointer PlatformFileSystemStorage::GetDataProvider(const Definition&) const {
    return std::make_shared<DataProviders::CommonFileSystemDataProvider>();
}

PlatformFileSystemStorage::Access PlatformFileSystemStorage::AccessTo(
    const IStorageFileDefinition& definition) const {
    const Definition* own = RetriveFileDefinition(definition);
    // For a definition of another storage both members are null. Callers must test the `Access`
    // before using either.
    return {own, own ? GetDataProvider(*own) : nullptr};
}

Engine::KeptFile PlatformFileSystemStorage::KeptFileOf(const Access& access) const {
    std::vector<Engine::Growing> growing;
    if (const Base::Type& type = GetDataType(*access.definition); type.CanCreate()) {
        // The growing values are asked of an instance, so a new data object is constructed on each
        // call, and its constructor runs even when the file is only tested or deleted. A type that
        // cannot be created, or is no `IStorageFileData`, gives an empty list.
        const std::shared_ptr<Base::Object> fresh = type.CreateSharedObject();
        if (const auto* data = dynamic_cast<const Quorin::IO::StorageFiles::IStorageFileData*>(fresh.get())) {
            growing = data->GrowingValues();
        }
    }
    return Engine::KeptFile(
        GetPath(*access.definition, Current),
        [this, access](const std::string& bytes) { Decode(access, bytes); },
        [growing = std::move(growing)](const std::string& stored, const std::string& made,
                                       const std::string* base) {
            const auto parse = [](const std::string& text) { return Base::ParseBson(Base::ToBytes(text)); };
            // The base is optional. It is parsed into a local so that the pointer handed on stays
            // valid during the merge, and is null when there is none.
            const std::optional<Base::Value> from = base ? std::optional(parse(*base)) : std::nullopt;
            return Base::TextOf(Base::ToBson(
                Engine::TakeUpDocuments(parse(stored), parse(made), growing, from ? &*from : nullptr)));
        });
}

std::shared_ptr<Base::Object> PlatformFileSystemStorage::Decode(const Access& access,
                                                                const std::string& bytes) const {
    const SerializerPointer serializer = GetSerializer(*access.definition);
    const Serializers::SerializerForms forms(*serializer);
    // Tested before use, as reading through a `SerializerForms` with neither form would go through
    // a null pointer.
    if (!forms) {
        throw Base::NotSupportedError("its serializer reads nothing");
    }
    Base::MemoryStream stream(Base::ToBytes(bytes));
    std::shared_ptr<Base::Object> data = forms.ReadAndClose(stream, GetDataType(*access.definition));
    // Null becomes an exception, because the kept file's check recognizes bad bytes by a throw
    // alone.
    if (!data) {
        throw Base::FormatError("it holds no data");
    }
    return data;
}

std::shared_ptr<Base::Object> PlatformFileSystemStorage::TakeUnfinishedSave(const Access& access) const {
    const std::optional<std::string> bytes =
        Engine::TakeUnfinishedSave(KeptFileOf(access), GetPath(*access.definition, Temp),
                                   [this, &access](const std::string& text) { Decode(access, text); });
    // The engine's function gives back text, which its check has decoded only to test it, so it is
    // decoded here once more for the object.
    return bytes ? Decode(access, *bytes) : nullptr;
}

void PlatformFileSystemStorage::TakeUp(const Access& access, const std::string& bytes,
                                       const Base::Object& data) const {
    std::shared_ptr<Base::Object> stored;
    try {
        stored = Decode(access, bytes);
    } catch (const std::exception& error) {
        Engine::Log::Warning(GetPath(*access.definition, Current) +
                             " was taken up, but does not load: " + error.what());
        // The object in use then keeps its own values, and the save that led here goes on.
        return;
    }
    // The storage is given the object that the game holds and saves, and the game goes on with it.
    Engine::TakeUpFields(*stored, data);
}

std::optional<std::string> PlatformFileSystemStorage::DeleteLeftover(const Access& access) const {
    const std::string temp = GetPath(*access.definition, Temp);
    try {
        if (access.provider->FileExists(temp)) {
            access.provider->DeleteFile(temp);
        }
    } catch (const Base::IoError& error) {
        // The reason is returned instead of thrown, so that a leftover that cannot be deleted does
        // not fail a save already made. No value means that the copy is gone or was never there.
        return error.what();
    }
    return std::nullopt;
}

void PlatformFileSystemStorage::DeleteOlderLeftover(const Access& access) const {
    if (const std::optional<std::string> why = DeleteLeftover(access)) {
        Engine::Log::Warning(GetPath(*access.definition, Temp) +
                             " stays, older than the save beside it: " + *why);
    }
}

}  // namespace Quorin::IO::Storages::PlatformFileSystem
