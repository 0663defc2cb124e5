#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/object.h"
#include "base/streams.h"

/// The media that storages reach: the file system and key-value stores.
namespace Quorin::IO::DataProviders {

class IDataProvider : public virtual Base::Object {};

/// Failures are `Base::IoError`s. A folder, or anything else that is not a file, under the name of a file
/// that is to be created, replaced or deleted is set aside, so that it never blocks a save or an erase.
class IFileSystemDataProvider : public IDataProvider {
public:
    virtual bool FileExists(const std::string& path) = 0;
    /// Empties an existing file. Only closing the stream tells whether everything was written.
    virtual std::unique_ptr<Base::Stream> CreateFile(const std::string& path) = 0;
    virtual std::unique_ptr<Base::Stream> OpenFile(const std::string& path) = 0;
    /// A missing file is fine.
    virtual void DeleteFile(const std::string& path) = 0;
    /// These two refuse an existing destination.
    virtual void CopyFile(const std::string& source, const std::string& destination) = 0;
    virtual void MoveFile(const std::string& source, const std::string& destination) = 0;
    /// Renames over an existing destination in one step: there is never a moment without either file.
    virtual void ReplaceFile(const std::string& source, const std::string& destination) = 0;
};

class IHierarhicalFileSystemDataProvider : public virtual IFileSystemDataProvider {
public:
    virtual bool DirectoryExists(const std::string& path) = 0;
    /// With any missing parents.
    virtual void CreateDirectory(const std::string& path) = 0;
    /// With all that it holds.
    virtual void DeleteDirectory(const std::string& path) = 0;
};

class IKeyValueDataProvider : public IDataProvider {
public:
    virtual bool ContainsKey(const std::string& key) = 0;
    virtual bool Remove(const std::string& key) = 0;
    virtual void Save() = 0;
    virtual std::string Item(const std::string& key) = 0;
    virtual void SetItem(const std::string& key, const std::string& value) = 0;

    /// Empties `value` when the key is absent.
    bool TryGetValue(const std::string& key, std::string& value);
};

class CommonFileSystemDataProvider : public virtual IHierarhicalFileSystemDataProvider {
public:
    bool FileExists(const std::string& path) override;
    std::unique_ptr<Base::Stream> CreateFile(const std::string& path) override;
    std::unique_ptr<Base::Stream> OpenFile(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void CopyFile(const std::string& source, const std::string& destination) override;
    void MoveFile(const std::string& source, const std::string& destination) override;
    void ReplaceFile(const std::string& source, const std::string& destination) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
};

/// The engine's stored preferences. An absent key reads as empty text; a failed `Save` throws.
class PrefsDataProvider : public IKeyValueDataProvider {
public:
    bool ContainsKey(const std::string& key) override;
    bool Remove(const std::string& key) override;
    void Save() override;
    std::string Item(const std::string& key) override;
    void SetItem(const std::string& key, const std::string& value) override;
};

/// Reading an absent key is a `Base::KeyNotFoundError`.
class InMemoryKeyValueDataProvider : public IKeyValueDataProvider {
public:
    bool ContainsKey(const std::string& key) override { return _values.contains(key); }
    bool Remove(const std::string& key) override { return _values.erase(key) > 0; }
    void Save() override {}
    std::string Item(const std::string& key) override;
    void SetItem(const std::string& key, const std::string& value) override { _values[key] = value; }

private:
    std::map<std::string, std::string> _values;
};

}  // namespace Quorin::IO::DataProviders
