/*
 * Keeps the loaded data objects in a map by file id and leaves the actual reading and writing to
 * `StoragesManager`. A load fills the map from storage or, failing that, from the default data;
 * lookups and saves then start from the map. Construction hooks `SaveAll` onto the foundation's
 * `LatePause`, so the first call of `Instance` already needs the foundation.
 */
#include "framework/storage/storage_files_data_manager.h"

#include "base/text.h"
#include "engine/core/log.h"
#include "framework/foundation/quorin_foundation.h"
#include "framework/storage/storages_manager.h"

namespace Quorin::IO::StorageFiles {

StorageFilesDataManager::StorageFilesDataManager() {
    QuorinFoundation::Instance().LatePause.Add(this, &StorageFilesDataManager::SaveAll);
}

StorageFilesDataManager& StorageFilesDataManager::Instance() {
    static Base::Static<StorageFilesDataManager> instance;
    return *instance;
}

bool StorageFilesDataManager::LoadData(const std::string& fileId, const DefaultDataFunc& defaultDataFunc,
                                       bool force) {
    const StoragesManager& storages = StoragesManager::Instance();
    if ((IsDataLoaded(fileId) && !force) || !storages.IsFileRegistered(fileId)) {
        return false;
    }
    // Throws when the stored object is no `IStorageFileData`; the map is still untouched then.
    auto data = storages.LoadFile<IStorageFileData>(fileId);
    if (!data) {
        data = defaultDataFunc();
    }
    if (!data) {
        return false;
    }
    // With `force`, the earlier object is replaced only here, so a load that fails keeps it.
    // Whoever still holds the replaced object has one that is no longer saved.
    _filesDatas[fileId] = std::move(data);
    return true;
}

bool StorageFilesDataManager::LoadData(const Storages::FileDefinitionPointer& definition,
                                       const DefaultDataFunc& defaultDataFunc, bool force) {
    // An id that is already registered keeps its first definition, even if this one names another
    // storage.
    if (!StoragesManager::Instance().IsFileRegistered(*definition)) {
        StoragesManager::Instance().RegisterFileDefinition(definition);
    }
    return LoadData(definition->FileId(), defaultDataFunc, force);
}

std::shared_ptr<IStorageFileData> StorageFilesDataManager::GetData(const File& file) const {
    const auto found = _filesDatas.find(file.id);
    return found == _filesDatas.end() ? nullptr : found->second;
}

void StorageFilesDataManager::UnloadAndDeleteAllFiles() {
    _filesDatas.clear();
    // This forgets the definitions too, so loading by id alone answers false until the file is
    // registered again.
    StoragesManager::Instance().DeleteAllFiles();
}

void StorageFilesDataManager::Save(const File& file) const {
    if (!file.hasDefinition) {
        return;
    }
    const std::shared_ptr<IStorageFileData> data = GetData(file);
    if (!data) {
        Engine::Log::Error(Base::Format(
            "Error! StorageFilesDataManager.Save() - file not loaded : fileId = '{0}'", file.id));
    } else if (!StoragesManager::Instance().SaveFile(file.id, *data)) {
        Engine::Log::Error(Base::Format(
            "Error! StorageFilesDataManager.Save() - storage file save error : fileId = '{0}'", file.id));
    }
}

void StorageFilesDataManager::SaveAll() const {
    for (const auto& file : _filesDatas) {
        // Starts as false, so a save that throws inside the guard is reported like one that fails.
        bool isSaved = false;
        Engine::Log::Guard([&] { isSaved = StoragesManager::Instance().SaveFile(file.first, *file.second); });
        if (!isSaved) {
            Engine::Log::Error(Base::Format(
                "Error! StorageFilesDataManager.SaveAll() - storage file save error : fileId = '{0}'",
                file.first));
        }
    }
}

}  // namespace Quorin::IO::StorageFiles
