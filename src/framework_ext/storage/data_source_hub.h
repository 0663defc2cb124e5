#pragma once

#include <vector>

#include "base/callback.h"
#include "framework_ext/storage/data_source.h"

namespace Modules::Quorin::Storage {

/// Data sources by identifier.
class IDataSourceHub : public virtual Base::Object {
public:
    virtual int Count() const = 0;
    /// In the order they were added.
    virtual std::vector<DataSourcePointer> Sources() const = 0;
    /// Throws for an identifier that is taken.
    virtual void Add(DataSourcePointer source) = 0;
    /// Saves nothing.
    virtual void Clear() = 0;

    virtual bool Contains(const std::string& identifier) const = 0;
    virtual bool Remove(const std::string& identifier) = 0;
    /// These two mean this very source.
    virtual bool Contains(const IDataSource& source) const = 0;
    virtual bool Remove(const IDataSource& source) = 0;

    /// Null for an unknown identifier.
    virtual DataSourcePointer GetDataSource(const std::string& identifier) const = 0;
    /// Throws for an unknown identifier.
    virtual DataSourcePointer Item(const std::string& identifier) const = 0;

    /// These three reach every source, and then throw what went wrong as an aggregate.
    virtual void SaveAll() = 0;
    virtual void CloseAll(bool save) = 0;
    virtual void DeleteAll() = 0;
};

class DataSourceHub final : public IDataSourceHub {
public:
    int Count() const override { return static_cast<int>(_sources.size()); }
    std::vector<DataSourcePointer> Sources() const override { return _sources; }
    void Add(DataSourcePointer source) override;
    void Clear() override { _sources.clear(); }

    bool Contains(const std::string& identifier) const override {
        return GetDataSource(identifier) != nullptr;
    }
    bool Remove(const std::string& identifier) override;
    bool Contains(const IDataSource& source) const override;
    bool Remove(const IDataSource& source) override {
        return Contains(source) && Remove(source.Identifier());
    }

    DataSourcePointer GetDataSource(const std::string& identifier) const override;
    DataSourcePointer Item(const std::string& identifier) const override;

    void SaveAll() override;
    void CloseAll(bool save) override;
    void DeleteAll() override;

private:
    void ForAll(std::string_view operation, const Base::Callback<void(IDataSource&)>& action) const;

    std::vector<DataSourcePointer> _sources;
};

/// Null for an unknown identifier; a source of another model is an invalid-cast error.
template <class T>
DataSourceOf<T> GetDataSource(
    const IDataSourceHub& hub,
    const std::string& identifier = DataSourceUtilities::GetIdentifierFromType<T>()) {
    return DataSourceOf<T>(hub.GetDataSource(identifier));
}

}  // namespace Modules::Quorin::Storage
