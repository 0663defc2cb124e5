#pragma once

#include "framework_ext/host/app_host.h"
#include "framework_ext/storage/data_source_factory.h"
#include "framework_ext/storage/data_source_hub.h"

namespace Modules::Quorin::Storage {

/// The persistent data of an app host.
class IStorageService : public virtual Base::Object {
public:
    /// These two throw until the service runs.
    virtual IDataSourceHub& DataSources() const = 0;
    virtual IDataSourceFactory& DataSourceFactory() const = 0;

    /// The folder need not exist.
    virtual std::string GetScopeLocation(StorageScope scope) const = 0;
};

/// The running service uses these very objects.
struct StorageServiceConfig {
    const std::shared_ptr<IDataSourceHub> DataSources = std::make_shared<DataSourceHub>();
    std::shared_ptr<IDataSourceFactory> DataSourceFactory = std::make_shared<Storage::DataSourceFactory>();
};

/// Saves every data source when the application pauses, which it also does before it quits.
class StorageServiceBase : public IStorageService, public IAppLifecycleHandler {
public:
    static constexpr const char* RoamingDirectory = "Roaming";
    static constexpr const char* LocalDirectory = "Local";
    static constexpr const char* CacheDirectory = "Cache";

    static std::string GetScopeDefaultLocation(const std::string& rootPath, StorageScope scope);

    IDataSourceHub& DataSources() const override;
    IDataSourceFactory& DataSourceFactory() const override;

    void OnAppLaunch() override {}
    void OnAppResume() override {}
    void OnAppPause() override { DataSources().SaveAll(); }
    void OnAppQuit() override {}

    virtual Base::Task<> RunAsync(const StorageServiceConfig& config);

private:
    std::shared_ptr<IDataSourceHub> _dataSources;
    std::shared_ptr<IDataSourceFactory> _dataSourceFactory;
};

/// Keeps everything in the folder "AppData" beside the assets.
class StorageServiceEditor : public StorageServiceBase {
public:
    std::string GetScopeLocation(StorageScope scope) const override;
    Base::Task<> RunAsync(const StorageServiceConfig& config) override;

private:
    std::string _rootPath;
};

/// Uses the engine's data folder and cache folder.
class StorageServiceGeneric : public StorageServiceBase {
public:
    std::string GetScopeLocation(StorageScope scope) const override;
};

/// Gives a host a `StorageServiceEditor`, which pauses after the handlers of the application.
class StorageServicePlugin : public IAppHostPlugin {
public:
    explicit StorageServicePlugin(StorageServiceConfig config) : _config(std::move(config)) {}

    StorageServiceConfig& Config() { return _config; }

    AppHostLayer Layer() const override { return AppHostLayer::PostInternal; }
    void Setup(IAppHostBuilder&) override {}
    Base::Task<> ConfigureAsync(IAppHost& host) override;
    Base::Task<> RunAsync(IAppHost& host) override;

private:
    StorageServiceConfig _config;
};

}  // namespace Modules::Quorin::Storage

namespace Modules::Quorin {

IAppHostBuilder& AddStorageService(IAppHostBuilder& builder);

/// For replacing the factory or filling the hub before the host runs. Throws unless the service was added.
IAppHostBuilder& ConfigureStorageService(IAppHostBuilder& builder,
                                         const Base::Callback<void(Storage::StorageServiceConfig&)>& action);

}  // namespace Modules::Quorin
