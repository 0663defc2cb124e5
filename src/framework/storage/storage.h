#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/object.h"

namespace Base {
class Type;
}

namespace Quorin::IO::Storages {

/// Says where one data object is kept.
class IStorageFileDefinition : public virtual Base::Object {
public:
    /// Unique among the registered definitions.
    virtual std::string FileId() const = 0;
    virtual std::string StorageId() const = 0;
};

/// Turns data objects into stored data and back. A failure is logged, and answered with false or null.
class IStorage : public virtual Base::Object {
public:
    virtual std::string Id() const = 0;
    virtual bool Exists(const IStorageFileDefinition& definition) = 0;
    /// Null when nothing readable is stored.
    virtual std::shared_ptr<Base::Object> Load(const IStorageFileDefinition& definition) = 0;
    virtual bool Save(const IStorageFileDefinition& definition, const Base::Object& data) = 0;
    virtual bool Delete(const IStorageFileDefinition& definition) = 0;
};

using FileDefinitionPointer = std::shared_ptr<IStorageFileDefinition>;
using FileDefinitionList = std::vector<FileDefinitionPointer>;
using StorageList = std::vector<std::shared_ptr<IStorage>>;

}  // namespace Quorin::IO::Storages
