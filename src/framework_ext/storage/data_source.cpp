/*
 * Carries a model between stored data and memory. Load checks what LoadDataModel returns, runs the
 * model's hook, links the model to its source and holds it; Save runs the other hook and then
 * SaveDataModel; Close drops the hold. A model's own Save and Close go through that link, so they
 * do nothing before Load has set it.
 */
#include "framework_ext/storage/data_source.h"

#include "base/errors.h"
#include "base/text.h"

namespace Modules::Quorin::Storage {

bool DataModel::Save() {
    return _dataSource && _dataSource->Save();
}

void DataModel::Close() {
    if (_dataSource) {
        _dataSource->Close(true);
    }
}

std::string DataSourceUtilities::GetPathFromIdentifier(const std::string& identifier) {
    return identifier + ".dat";
}

DataModelPointer DataSourceUtilities::ConvertToDataModel(const std::shared_ptr<Base::Object>& data,
                                                         const Base::Type& type) {
    DataModelPointer model = std::dynamic_pointer_cast<DataModel>(data);
    // The cast only proves that the object is some DataModel; IsInstance is what ties it to the
    // wanted type.
    if (data && (!model || !type.IsInstance(*data))) {
        throw Base::InvalidCastError(
            Base::Format("The type if data '{0}' doesn't match expected type of data model '{1}'",
                         Base::Type::Of(*data).FullName(), type.FullName()));
    }
    return model;
}

void Detail::RequireModelType(const IDataSource* source, const Base::Type& type) {
    // The types must be equal, so a source of a derived model is refused too. A null source
    // passes.
    if (source && source->DataModelType() != type) {
        throw Base::InvalidCastError(
            Base::Format("Unable to reinterpret a data source of type {0} as data source of type {1}",
                         Base::Type::Of(*source).FullName(), type.FullName()));
    }
}

DataSourceBase::DataSourceBase(const Base::Type& dataModelType, const std::string& identifier)
    : _dataModelType(dataModelType), _identifier(identifier.empty() ? dataModelType.Name() : identifier) {}

void DataSourceBase::Load() {
    if (_dataModel) {
        return;
    }
    const std::shared_ptr<Base::Object> stored = LoadDataModel();
    DataModelPointer model = Revive(stored ? stored : _dataModelType.CreateSharedObject());
    // Set after Revive, so OnAfterLoad runs while the model has no source, and a Save called from
    // there returns false.
    model->_dataSource = this;
    _dataModel = std::move(model);
}

bool DataSourceBase::Save() {
    // This copy keeps the model alive if OnBeforeSave closes the source.
    const DataModelPointer model = _dataModel;
    if (!model) {
        return false;
    }
    model->OnBeforeSave();
    return SaveDataModel(*model);
}

void DataSourceBase::Close(bool save) {
    if (save) {
        Save();
    }
    _dataModel.reset();
}

DataModelPointer DataSourceBase::Revive(const std::shared_ptr<Base::Object>& data) const {
    DataModelPointer model = DataSourceUtilities::ConvertToDataModel(data, _dataModelType);
    if (model) {
        model->OnAfterLoad();
    }
    return model;
}

}  // namespace Modules::Quorin::Storage
