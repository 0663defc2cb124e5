#pragma once

#include <optional>
#include <string>

#include "engine/core/kept_file.h"
#include "framework/storage/common_storages.h"

namespace Quorin::IO::Storages::PlatformFileSystem {

/// The folder of a relative path: the working folder for `None`, else one of the foundation's.
enum class FileSystemStorageScope { None, Internal, External, Native };
enum class BackupMode { Disabled, KeepPreviousCopy };
enum class FileReplicaType { Current, Backup, Temp };

class PlatformFileSystemStorageFileDefinition : public IStorageFileDefinition {
public:
    /// The path must not be empty. Its extension is replaced by "bson".
    PlatformFileSystemStorageFileDefinition(std::string path, const Base::Type& dataType,
                                            FileSystemStorageScope scope,
                                            PlatformFileSystem::BackupMode backupMode);

    std::string FileId() const override { return Path; }
    std::string StorageId() const override;

    const std::string Path;
    const Base::Type& DataType;
    const FileSystemStorageScope Scope;
    const PlatformFileSystem::BackupMode BackupMode;
};

/// Keeps each data object in "Name.bson". With a backup, "Name_bak.bson" is its twin (`Engine::KeptFile`):
/// both hold the last save, so a save may stop anywhere and either copy may be lost or damaged. What an
/// older version of the game left is read as what it is: its "Name_bak.bson" may be a save older, and a
/// whole "Name_tmp.bson" that no copy is newer than is a last save that a stop kept from its place, which
/// a load puts there. Errors in deleting are thrown.
class PlatformFileSystemStorage : public CommonFileSystemStorage<PlatformFileSystemStorageFileDefinition> {
public:
    using Definition = PlatformFileSystemStorageFileDefinition;

    static constexpr const char* ID = "PlatformFileSystem_StorageId";

    std::string Id() const override { return ID; }
    bool Exists(const IStorageFileDefinition& definition) override;
    std::shared_ptr<Base::Object> Load(const IStorageFileDefinition& definition) override;
    bool Save(const IStorageFileDefinition& definition, const Base::Object& data) override;
    /// True also when there was no file.
    bool Delete(const IStorageFileDefinition& definition) override;

    /// Throws until the foundation's native side has started.
    std::string GetPath(const Definition& definition, FileReplicaType replica) const;
    bool Exists(const IStorageFileDefinition& definition, FileReplicaType replica);
    std::shared_ptr<Base::Object> Load(const IStorageFileDefinition& definition, FileReplicaType replica);
    bool Delete(const IStorageFileDefinition& definition, FileReplicaType replica);

protected:
    std::string GetPath(const Definition& definition) const override;
    const Base::Type& GetDataType(const Definition& definition) const override { return definition.DataType; }
    SerializerPointer GetSerializer(const Definition& definition) const override;
    FileProviderPointer GetDataProvider(const Definition& definition) const override;

private:
    Access AccessTo(const IStorageFileDefinition& definition) const;
    Engine::KeptFile KeptFileOf(const Access& access) const;
    /// Throws when the bytes hold no data of the definition's type, and says why.
    std::shared_ptr<Base::Object> Decode(const Access& access, const std::string& bytes) const;
    /// The data of an older version's whole temporary copy, which then takes its place; else null, and a
    /// temporary copy that does not load, or is older than a file that this version saved, is gone.
    std::shared_ptr<Base::Object> TakeUnfinishedSave(const Access& access) const;
    /// `data`, made while the file could not be read, takes up the members of `bytes`, which join what the
    /// file holds with what `data` adds to it.
    void TakeUp(const Access& access, const std::string& bytes, const Base::Object& data) const;
    /// Deletes an older version's temporary copy, if it is there; why it could not, if it could not.
    std::optional<std::string> DeleteLeftover(const Access& access) const;
    /// The same for one that is older than the copies beside it, and says when it stays.
    void DeleteOlderLeftover(const Access& access) const;
};

}  // namespace Quorin::IO::Storages::PlatformFileSystem
