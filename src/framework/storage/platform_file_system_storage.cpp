#include "framework/storage/platform_file_system_storage.h"

#include "base/files.h"
#include "base/text.h"
#include "engine/core/log.h"
#include "framework/foundation/quorin_foundation.h"
#include "framework/storage/serializers.h"

namespace Quorin::IO::Storages::PlatformFileSystem {

namespace {

using enum FileReplicaType;
using Definition = PlatformFileSystemStorageFileDefinition;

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
    const bool keepsBackup = KeepsBackup(*access.definition);
    return Exists(definition, Current) || (keepsBackup && Exists(definition, Backup));
}

std::shared_ptr<Base::Object> PlatformFileSystemStorage::Load(const IStorageFileDefinition& definition) {
    const Access access = AccessTo(definition);
    if (!access) {
        return nullptr;
    }
    if (!KeepsBackup(*access.definition)) {
        return Load(definition, Current);
    }
    const Definition& own = *access.definition;
    const SerializerPointer serializer = GetSerializer(own);
    const std::string current = GetPath(own, Current);
    const std::string backup = GetPath(own, Backup);
    std::string currentDamage;
    std::string backupDamage;
    if (auto data =
            Detail::TryReadFile(*access.provider, *serializer, current, GetDataType(own), currentDamage)) {
        // Looked at now, so that the log names it: the next save puts the current file in its place.
        if (!Detail::TryReadFile(*access.provider, *serializer, backup, GetDataType(own), backupDamage) &&
            !backupDamage.empty()) {
            SetAside(access, backup, backupDamage, current + " is used");
        }
        return data;
    }
    if (currentDamage.empty()) {
        return Load(definition, Backup);
    }
    if (auto data =
            Detail::TryReadFile(*access.provider, *serializer, backup, GetDataType(own), backupDamage)) {
        SetAside(access, current, currentDamage, "its backup " + backup + " is used instead");
        return data;
    }
    // No good copy is left: each failure is an error of its own, and both files stay for whoever can mend
    // them.
    Load(definition, Current);
    return Load(definition, Backup);
}

bool PlatformFileSystemStorage::Save(const IStorageFileDefinition& definition, const Base::Object& data) {
    const Access access = AccessTo(definition);
    if (!access) {
        return false;
    }
    const bool keepsBackup = KeepsBackup(*access.definition);
    if (!CommonFileSystemStorage::Save(access, GetPath(*access.definition, keepsBackup ? Temp : Current),
                                       data)) {
        return false;
    }
    if (keepsBackup) {
        PromoteTemporaryFile(access);
    }
    return true;
}

bool PlatformFileSystemStorage::Delete(const IStorageFileDefinition& definition) {
    const Access access = AccessTo(definition);
    if (!access) {
        return false;
    }
    const bool keepsBackup = KeepsBackup(*access.definition);
    Delete(definition, Current);
    if (keepsBackup) {
        Delete(definition, Backup);
        Delete(definition, Temp);
    }
    return true;
}

std::string PlatformFileSystemStorage::GetPath(const Definition& definition, FileReplicaType replica) const {
    const std::string path = InScope(definition.Path, definition.Scope);
    return path.substr(0, path.size() - Base::Path::Extension(path).size()) + SuffixOf(replica);
}

bool PlatformFileSystemStorage::Exists(const IStorageFileDefinition& definition, FileReplicaType replica) {
    const Access access = AccessTo(definition);
    return access && access.provider->FileExists(GetPath(*access.definition, replica));
}

std::shared_ptr<Base::Object> PlatformFileSystemStorage::Load(const IStorageFileDefinition& definition,
                                                              FileReplicaType replica) {
    const Access access = AccessTo(definition);
    return access ? CommonFileSystemStorage::Load(access, GetPath(*access.definition, replica)) : nullptr;
}

bool PlatformFileSystemStorage::Delete(const IStorageFileDefinition& definition, FileReplicaType replica) {
    const Access access = AccessTo(definition);
    if (access) {
        access.provider->DeleteFile(GetPath(*access.definition, replica));
    }
    return static_cast<bool>(access);
}

std::string PlatformFileSystemStorage::GetPath(const Definition& definition) const {
    return GetPath(definition, Current);
}

SerializerPointer PlatformFileSystemStorage::GetSerializer(const Definition& definition) const {
    const auto serializer = std::make_shared<Serializers::LibBsonSerializer>();
    serializer->StoredFile = GetPath(definition, Current);
    return serializer;
}

FileProviderPointer PlatformFileSystemStorage::GetDataProvider(const Definition&) const {
    return std::make_shared<DataProviders::CommonFileSystemDataProvider>();
}

PlatformFileSystemStorage::Access PlatformFileSystemStorage::AccessTo(
    const IStorageFileDefinition& definition) const {
    const Definition* own = RetriveFileDefinition(definition);
    return {own, own ? GetDataProvider(*own) : nullptr};
}

void PlatformFileSystemStorage::SetAside(const Access& access, const std::string& path,
                                         const std::string& damage, const std::string& used) const {
    const std::string start = "Failed to deserialize object from file " + path + " (" + damage + "), and it ";
    try {
        const std::string target = Base::Files::SetAsideName(path);
        access.provider->MoveFile(path, target);
        Engine::Log::Warning(start + "was set aside as " + target + "; " + used + ".");
    } catch (const Base::IoError& error) {
        Engine::Log::Warning(start + "cannot be set aside (" + error.what() + "); " + used + ".");
    }
}

void PlatformFileSystemStorage::PromoteTemporaryFile(const Access& access) const {
    const Definition& definition = *access.definition;
    const std::string current = GetPath(definition, Current);
    // Each rename replaces its destination in one step, so a stop between the two leaves the old current file
    // as the backup. Only a current file that loads may take the backup's place: a damaged one would push
    // out what is then the last good copy. Without a current file the backup is the only copy that a load
    // would find, so it stays too.
    if (Detail::HoldsData(*access.provider, *GetSerializer(definition), current, GetDataType(definition))) {
        access.provider->ReplaceFile(current, GetPath(definition, Backup));
    } else if (access.provider->FileExists(current)) {
        Engine::Log::Warning(current + " does not load: the new data replaces it, and the backup is kept.");
    }
    access.provider->ReplaceFile(GetPath(definition, Temp), current);
}

}  // namespace Quorin::IO::Storages::PlatformFileSystem
