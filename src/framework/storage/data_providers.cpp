/*
 * Implements the media behind the storages: files through Base::Files and file streams,
 * preferences through Engine::Prefs, and a map in memory. Storages save by creating a file beside
 * the target, closing it and calling ReplaceFile, so those steps have to work together.
 */
#include "framework/storage/data_providers.h"

#include "base/errors.h"
#include "base/files.h"
#include "engine/core/kept_file.h"
#include "engine/core/prefs.h"

namespace Quorin::IO::DataProviders {

// Asks ContainsKey first because providers differ on an absent key: preferences return empty text
// and the in-memory provider throws. The result, not an empty value, tells whether the key exists,
// since an empty text can be stored.
bool IKeyValueDataProvider::TryGetValue(const std::string& key, std::string& value) {
    const bool isPresent = ContainsKey(key);
    value = isPresent ? Item(key) : std::string();
    return isPresent;
}

bool CommonFileSystemDataProvider::FileExists(const std::string& path) {
    return Base::Files::Exists(path);
}

std::unique_ptr<Base::Stream> CommonFileSystemDataProvider::CreateFile(const std::string& path) {
    // Has to come before the stream is opened, which would fail on a folder of that name.
    Engine::MakeWayForFile(path);
    return std::make_unique<Base::FileStream>(path, Base::FileMode::Create);
}

std::unique_ptr<Base::Stream> CommonFileSystemDataProvider::OpenFile(const std::string& path) {
    return std::make_unique<Base::FileStream>(path, Base::FileMode::Read);
}

void CommonFileSystemDataProvider::DeleteFile(const std::string& path) {
    Engine::MakeWayForFile(path);
    Base::Files::Delete(path);
}

void CommonFileSystemDataProvider::CopyFile(const std::string& source, const std::string& destination) {
    // An existing destination is refused before Copy is called, so its contents stay untouched.
    if (FileExists(destination)) {
        throw Base::IoError("Cannot copy to " + destination + ": the file exists.");
    }
    Base::Files::Copy(source, destination);
}

void CommonFileSystemDataProvider::MoveFile(const std::string& source, const std::string& destination) {
    Base::Files::Move(source, destination);
}

void CommonFileSystemDataProvider::ReplaceFile(const std::string& source, const std::string& destination) {
    // Clears the way at the destination alone; the source is the finished file and must stay in
    // place for the move.
    Engine::MakeWayForFile(destination);
    Base::Files::MoveOver(source, destination);
}

bool CommonFileSystemDataProvider::DirectoryExists(const std::string& path) {
    return Base::Files::FolderExists(path);
}

void CommonFileSystemDataProvider::CreateDirectory(const std::string& path) {
    Base::Files::CreateFolder(path);
}

void CommonFileSystemDataProvider::DeleteDirectory(const std::string& path) {
    Base::Files::DeleteFolder(path);
}

bool PrefsDataProvider::ContainsKey(const std::string& key) {
    return Engine::Prefs::HasKey(key);
}

// Presence is read before the deletion, as afterwards it could no longer be told.
bool PrefsDataProvider::Remove(const std::string& key) {
    const bool wasPresent = ContainsKey(key);
    Engine::Prefs::DeleteKey(key);
    return wasPresent;
}

// Turns the engine's false result into an exception, so a caller cannot overlook a failed write.
void PrefsDataProvider::Save() {
    if (!Engine::Prefs::Save()) {
        throw Base::IoError("The preferences could not be written.");
    }
}

std::string PrefsDataProvider::Item(const std::string& key) {
    return Engine::Prefs::GetString(key);
}

void PrefsDataProvider::SetItem(const std::string& key, const std::string& value) {
    Engine::Prefs::SetString(key, value);
}

std::string InMemoryKeyValueDataProvider::Item(const std::string& key) {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        throw Base::KeyNotFoundError("Nothing is stored under the key " + key + ".");
    }
    return found->second;
}

}  // namespace Quorin::IO::DataProviders
