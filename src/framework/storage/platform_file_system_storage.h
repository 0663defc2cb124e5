#pragma once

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

/// Keeps each data object in "Name.bson". With a backup, a save writes "Name_tmp.bson", renames the current
/// file over "Name_bak.bson" (unless it does not load) and then the temporary one over the current, and a
/// load falls back on the backup: so a save may stop anywhere. A load that finds one copy damaged and the
/// other good sets the damaged one aside as "<copy>.damaged" and says so in one warning. Errors in deleting
/// and renaming are thrown.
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
    /// Logs it in one line, which ends with what is `used` instead.
    void SetAside(const Access& access, const std::string& path, const std::string& damage,
                  const std::string& used) const;
    void PromoteTemporaryFile(const Access& access) const;
};

}  // namespace Quorin::IO::Storages::PlatformFileSystem
