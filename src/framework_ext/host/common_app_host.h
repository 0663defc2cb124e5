#pragma once

#include "base/event.h"
#include "engine/scene/component.h"
#include "framework_ext/host/app_host.h"

namespace Modules::Quorin {

/// What a builder collects, and then shares with its host.
struct AppHostParts {
    std::shared_ptr<Ioc::IServiceContainer> serviceContainer;
    std::shared_ptr<Ioc::IEventAggregator> eventAggregator;
    std::shared_ptr<AppLifecycleDispatcher> appLifecycleDispatcher =
        std::make_shared<AppLifecycleDispatcher>();
    std::shared_ptr<AppHostPluginsHub> plugins = std::make_shared<AppHostPluginsHub>();
};

class CommonAppHostBuilder : public IAppHostBuilder {
public:
    Ioc::IServiceContainer& ServiceContainer() override;
    IAppHostBuilder& SetServiceContainer(std::shared_ptr<Ioc::IServiceContainer> container) override;
    IAppHostBuilder& AddAppLifecycleHandler(LifecycleHandlerPointer handler) override;
    IAppHostBuilder& AddPlugin(const PluginPointer& plugin) override;
    std::shared_ptr<IAppHost> Build() override;

    Ioc::IEventAggregator& EventAggregator();
    /// Throws once something has subscribed.
    CommonAppHostBuilder& SetEventAggregator(std::shared_ptr<Ioc::IEventAggregator> aggregator);

protected:
    PluginPointer FindPlugin(std::type_index type) const override { return _parts.plugins->GetPlugin(type); }

private:
    AppHostParts _parts;
};

/// Must be owned by a `std::shared_ptr`. A running host keeps itself alive until it has quit.
class CommonAppHost : public IAppHost,
                      public Base::Tracked,
                      public std::enable_shared_from_this<CommonAppHost> {
public:
    static constexpr const char* OBJECT_NAME = "QuorinAppHost";

    explicit CommonAppHost(AppHostParts parts) : _parts(std::move(parts)) {}

    Ioc::IServiceContainer& ServiceContainer() const override { return *_parts.serviceContainer; }
    Ioc::IEventAggregator& EventAggregator() const override { return *_parts.eventAggregator; }
    IAppLifecycleDispatcher& AppLifecycleDispatcher() const override {
        return *_parts.appLifecycleDispatcher;
    }
    Storage::IStorageService& StorageService() override;
    Base::Task<> RunAsync() override;

    /// Each does nothing unless it fits the host's state. Launching also resumes, and quitting first pauses.
    void ProcessAppLaunch();
    void ProcessAppResume();
    void ProcessAppPause();
    /// Always reaches every handler and detaches the host; then throws what went wrong as an aggregate.
    void ProcessAppQuit();

    /// Raised after the handlers have been called.
    Base::Event<> AppLaunch;
    Base::Event<> AppResume;
    /// Raised before the handlers are called.
    Base::Event<> AppPause;
    Base::Event<> AppQuit;

protected:
    /// Awaited before the first plug-in.
    virtual Base::Task<> RunAsyncImpl() = 0;

    virtual void OnAppLaunch() { AppLaunch.Raise(); }
    virtual void OnAppResume() { AppResume.Raise(); }
    virtual void OnAppPause() { AppPause.Raise(); }
    virtual void OnAppQuit() { AppQuit.Raise(); }

private:
    void CreateBehaviour();
    Base::Task<> RunLayer(std::vector<PluginPointer> plugins);

    AppHostParts _parts;
    std::shared_ptr<Storage::IStorageService> _storageService;
    bool _isLaunched = false;
    bool _isPaused = true;
};

class CommonAppHostDummy final : public CommonAppHost {
public:
    using CommonAppHost::CommonAppHost;

protected:
    Base::Task<> RunAsyncImpl() override { return Base::CompletedTask(); }
};

/// Tells a host of the engine's pauses; its destruction is the host's quit.
class CommonAppHostBehaviour final : public Engine::Component {
public:
    std::shared_ptr<CommonAppHost> appHost;

protected:
    void HandlePause(bool isPaused) override;
    void HandleDestroy() override;
};

}  // namespace Modules::Quorin
