#pragma once

#include <memory>
#include <string>

#include "base/type.h"
#include "engine/scene/ref.h"

namespace Modules::Quorin::Storage {

class DataModel;

using DataModelPointer = std::shared_ptr<DataModel>;

/// Loads, saves and deletes one data model. Failures in reading and writing are logged. Nothing here locks.
class IDataSource : public virtual Base::Object, public Base::Tracked {
public:
    virtual const std::string& Identifier() const = 0;
    /// Null unless loaded.
    virtual DataModelPointer DataModel() const = 0;
    virtual const Base::Type& DataModelType() const = 0;
    virtual bool IsLoaded() const = 0;
    /// Whether anything is stored.
    virtual bool IsExists() = 0;

    /// Makes a new model when nothing readable is stored. Does nothing when loaded.
    virtual void Load() = 0;
    /// Whether a model was written.
    virtual bool Save() = 0;
    /// Deletes what is stored; a loaded model stays.
    virtual void Delete() = 0;
    /// Lets go of the model.
    virtual void Close(bool save) = 0;
};

using DataSourcePointer = std::shared_ptr<IDataSource>;

/// Base of the described objects that persist themselves. A model does not keep its source alive, and without
/// one it neither saves nor closes.
class DataModel : public virtual Base::Object {
public:
    bool Save();
    /// Has the source save this model and let go of it.
    virtual void Close();

protected:
    const Engine::Ref<IDataSource>& DataSource() const { return _dataSource; }

    /// Also called on a new model.
    virtual void OnAfterLoad() {}
    virtual void OnBeforeSave() {}

private:
    friend class DataSourceBase;

    Engine::Ref<IDataSource> _dataSource;
};

namespace DataSourceUtilities {

template <class T>
std::string GetIdentifierFromType() {
    return Base::TypeOf<T>().Name();
}

std::string GetPathFromIdentifier(const std::string& identifier);

/// Null stays null; an object of another class is an invalid-cast error.
DataModelPointer ConvertToDataModel(const std::shared_ptr<Base::Object>& data, const Base::Type& type);

template <class T>
std::shared_ptr<T> ConvertToDataModel(const std::shared_ptr<Base::Object>& data) {
    return std::static_pointer_cast<T>(ConvertToDataModel(data, Base::TypeOf<T>()));
}

}  // namespace DataSourceUtilities

/// A shared pointer to a source whose model is known to be a `T`.
template <class T>
class DataSourceOf : public DataSourcePointer {
public:
    /// A source of another model is an invalid-cast error.
    explicit DataSourceOf(DataSourcePointer source = nullptr);

    std::shared_ptr<T> DataModel() const { return std::static_pointer_cast<T>(get()->DataModel()); }
};

/// The life of a model, whatever the medium.
class DataSourceBase : public IDataSource {
public:
    const std::string& Identifier() const override { return _identifier; }
    DataModelPointer DataModel() const override { return _dataModel; }
    const Base::Type& DataModelType() const override { return _dataModelType; }
    bool IsLoaded() const override { return _dataModel != nullptr; }

    void Load() override;
    bool Save() override;
    void Close(bool save) override;

protected:
    /// An empty identifier stands for the name of the type.
    DataSourceBase(const Base::Type& dataModelType, const std::string& identifier);

    /// Null when nothing readable is stored.
    virtual std::shared_ptr<Base::Object> LoadDataModel() = 0;
    virtual bool SaveDataModel(const Storage::DataModel& model) = 0;

    /// Makes loaded data, unless null, a model that is ready for use but has no source.
    DataModelPointer Revive(const std::shared_ptr<Base::Object>& data) const;

private:
    const Base::Type& _dataModelType;
    std::string _identifier;
    DataModelPointer _dataModel;
};

/// Base of a new kind of source for the model `T`.
template <class T>
class DataSource : public DataSourceBase {
protected:
    explicit DataSource(const std::string& identifier = {}) : DataSourceBase(Base::TypeOf<T>(), identifier) {}
};

namespace Detail {
void RequireModelType(const IDataSource* source, const Base::Type& type);
}

template <class T>
DataSourceOf<T>::DataSourceOf(DataSourcePointer source) : DataSourcePointer(std::move(source)) {
    Detail::RequireModelType(get(), Base::TypeOf<T>());
}

}  // namespace Modules::Quorin::Storage
