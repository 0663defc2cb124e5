#include "framework_ext/storage/storage_service.h"

#include "base/files.h"
#include "base/text.h"
#include "engine/core/application.h"
#include "framework/ioc/fluent_registration.h"

namespace Modules::Quorin::Storage {

namespace {

constexpr const char* EDITOR_FOLDER = "AppData";
constexpr int LIFECYCLE_ORDER = -1000;

template <class T>
T& Running(const std::shared_ptr<T>& part) {
    if (!part) {
        throw Base::InvalidOperationError("The storage service is not running yet.");
    }
    return *part;
}

}  // namespace

std::string StorageServiceBase::GetScopeDefaultLocation(const std::string& rootPath, StorageScope scope) {
    switch (scope) {
        case StorageScope::Roaming:
            return Base::Path::Combine(rootPath, RoamingDirectory);
        case StorageScope::Local:
            return Base::Path::Combine(rootPath, LocalDirectory);
        case StorageScope::Cache:
            return Base::Path::Combine(rootPath, CacheDirectory);
        default:
            throw Base::NotImplementedError(
                Base::Format("Unable to determine a root path for storage scope '${0}'",
                             scope == StorageScope::Undefined ? "Undefined" : Base::ToText(scope)));
    }
}

IDataSourceHub& StorageServiceBase::DataSources() const {
    return Running(_dataSources);
}

IDataSourceFactory& StorageServiceBase::DataSourceFactory() const {
    return Running(_dataSourceFactory);
}

Base::Task<> StorageServiceBase::RunAsync(const StorageServiceConfig& config) {
    _dataSources = config.DataSources;
    _dataSourceFactory = config.DataSourceFactory;
    return Base::CompletedTask();
}

std::string StorageServiceEditor::GetScopeLocation(StorageScope scope) const {
    if (_rootPath.empty()) {
        throw Base::ArgumentNullError("rootPath");
    }
    return GetScopeDefaultLocation(_rootPath, scope);
}

Base::Task<> StorageServiceEditor::RunAsync(const StorageServiceConfig& config) {
    _rootPath = Base::Path::Combine(Base::Path::Folder(Engine::Application::AssetFolder()), EDITOR_FOLDER);
    return StorageServiceBase::RunAsync(config);
}

std::string StorageServiceGeneric::GetScopeLocation(StorageScope scope) const {
    return scope == StorageScope::Cache ? Engine::Application::CacheFolder()
                                        : GetScopeDefaultLocation(Engine::Application::DataFolder(), scope);
}

Base::Task<> StorageServicePlugin::ConfigureAsync(IAppHost& host) {
    Ioc::AddSingletonService<StorageServiceEditor, IStorageService>(host.ServiceContainer(),
                                                                    Ioc::ServiceBindingOptions::Exclusive);
    return Base::CompletedTask();
}

Base::Task<> StorageServicePlugin::RunAsync(IAppHost& host) {
    const auto service = std::dynamic_pointer_cast<StorageServiceBase>(
        Ioc::GetRequiredService<IStorageService>(host.ServiceContainer()));
    if (!service) {
        throw Base::InvalidCastError("The host's storage service is no StorageServiceBase.");
    }
    AppLifecycleDispatcherExtensions::Add(host.AppLifecycleDispatcher(), service, Layer(), LIFECYCLE_ORDER);
    return service->RunAsync(_config);
}

}  // namespace Modules::Quorin::Storage

namespace Modules::Quorin {

IAppHostBuilder& AddStorageService(IAppHostBuilder& builder) {
    return builder.AddPlugin(
        std::make_shared<Storage::StorageServicePlugin>(Storage::StorageServiceConfig()));
}

IAppHostBuilder& ConfigureStorageService(IAppHostBuilder& builder,
                                         const Base::Callback<void(Storage::StorageServiceConfig&)>& action) {
    const auto plugin = builder.GetPlugin<Storage::StorageServicePlugin>();
    if (!plugin) {
        throw Base::InvalidOperationError("Call AddStorageService before ConfigureStorageService.");
    }
    action(plugin->Config());
    return builder;
}

}  // namespace Modules::Quorin
