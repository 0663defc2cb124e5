#pragma once

#include "base/statics.h"
#include "framework_ext/storage/storage_service.h"

namespace Modules::Quorin::Storage {

/// A model with one shared instance, which the active host's storage service saves at every pause.
///
///     class Progress : public DataModelSingleton<Progress> { ... };
template <class T>
class DataModelSingleton : public DataModel {
public:
    /// Loads on first use, from the hub's source named after `T` or else from a new default one.
    static std::shared_ptr<T> Instance() {
        if (!*_instance) {
            IStorageService& service = AppHost::RequiredInstance().StorageService();
            DataSourceOf<T> source = GetDataSource<T>(service.DataSources());
            if (!source) {
                source = service.DataSourceFactory().CreateDefaultDataSource<T>();
                service.DataSources().Add(source);
            }
            source->Load();
            *_instance = source.DataModel();
        }
        return *_instance;
    }

    /// Saves, and has the next `Instance` load afresh.
    void Close() override {
        // The hub may be the only owner of the source, which has yet to save.
        DataSourcePointer stored;
        if (DataSource()) {
            IDataSourceHub& hub = AppHost::RequiredInstance().StorageService().DataSources();
            stored = hub.GetDataSource(DataSource()->Identifier());
            hub.Remove(*DataSource());
        }
        DataModel::Close();
        _instance->reset();
    }

private:
    static inline Base::Static<std::shared_ptr<T>> _instance;
};

}  // namespace Modules::Quorin::Storage
