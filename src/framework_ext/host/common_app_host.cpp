/*
 * Builds an application host from collected parts and drives it through launch, resume, pause and
 * quit. The builder creates the container and the aggregator on first use and passes the same
 * shared parts to the host. RunAsync attaches the host, creates the scene component that forwards
 * engine events, runs the plug-ins layer by layer and then launches. Two flags, launched and
 * paused, guard the Process methods, so an event that doesn't fit the current state is dropped.
 * Start-up events go forward through the dispatcher, pause and quit go backward.
 */
#include "framework_ext/host/common_app_host.h"

#include "base/text.h"
#include "engine/scene/scene_object.h"
#include "framework/events/event_aggregator.h"
#include "framework/ioc/borrowed_service.h"
#include "framework/ioc/service_container.h"
#include "framework_ext/storage/storage_service.h"

namespace Modules::Quorin {

namespace {

/// What a container counts before anything is registered: the entries by which it serves itself.
int BuiltInServiceCount() {
    static const int count = Ioc::ServiceContainer().Count();
    return count;
}

[[noreturn]] void ThrowInUse(std::string_view part) {
    throw Base::InvalidOperationError(Base::Format(
        "Failed to change a {0} implementation because current implementation is already in use. "
        "To avoid this issue you should call Set{0} on top before any other methods of "
        "IAppHostBuilder.",
        part));
}

}  // namespace

Ioc::IServiceContainer& CommonAppHostBuilder::ServiceContainer() {
    if (!_parts.serviceContainer) {
        _parts.serviceContainer = std::make_shared<Ioc::ServiceContainer>();
    }
    return *_parts.serviceContainer;
}

IAppHostBuilder& CommonAppHostBuilder::SetServiceContainer(
    std::shared_ptr<Ioc::IServiceContainer> container) {
    // Asking for the container creates the default one if needed, so there is always something to
    // count. An earlier choice can be replaced while it holds no more than the built-in entries.
    // After a null, the next ServiceContainer() creates a default again.
    if (ServiceContainer().Count() > BuiltInServiceCount()) {
        ThrowInUse("ServiceContainer");
    }
    _parts.serviceContainer = std::move(container);
    return *this;
}

Ioc::IEventAggregator& CommonAppHostBuilder::EventAggregator() {
    if (!_parts.eventAggregator) {
        _parts.eventAggregator = std::make_shared<Ioc::EventAggregator>();
    }
    return *_parts.eventAggregator;
}

CommonAppHostBuilder& CommonAppHostBuilder::SetEventAggregator(
    std::shared_ptr<Ioc::IEventAggregator> aggregator) {
    if (EventAggregator().SubscribersCount() > 0) {
        ThrowInUse("EventAggregator");
    }
    _parts.eventAggregator = std::move(aggregator);
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddAppLifecycleHandler(LifecycleHandlerPointer handler) {
    if (handler) {
        AppLifecycleDispatcherExtensions::Add(*_parts.appLifecycleDispatcher, std::move(handler));
    }
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddPlugin(const PluginPointer& plugin) {
    if (plugin) {
        // The hub comes first: a second plug-in of the same class throws here, before its Setup
        // can change the builder, and Setup can already find its own plug-in through GetPlugin.
        _parts.plugins->AddPlugin(plugin);
        plugin->Setup(*this);
    }
    return *this;
}

std::shared_ptr<IAppHost> CommonAppHostBuilder::Build() {
    Ioc::IServiceContainer& container = ServiceContainer();
    // Called only to create the aggregator, because the host dereferences its pointer without a
    // check.
    EventAggregator();
    const auto host = std::make_shared<CommonAppHostDummy>(_parts);
    // Borrowed, because the host owns the container.
    container.AddService(Ioc::ServiceDescriptor<>(
        Ioc::BorrowService(Engine::Ref(*host)),
        {{Ioc::ServiceType::Of<IAppHost>(), Ioc::ServiceBindingOptions::Exclusive}}));
    return host;
}

Storage::IStorageService& CommonAppHost::StorageService() {
    if (!_storageService) {
        // Looked up once and then kept, so a service registered later in its place isn't noticed
        // by this host.
        _storageService = Ioc::GetRequiredService<Storage::IStorageService>(ServiceContainer());
    }
    return *_storageService;
}

Base::Task<> CommonAppHost::RunAsync() {
    // Lives in the coroutine's frame and keeps the host alive across every wait below.
    const std::shared_ptr<CommonAppHost> self = shared_from_this();
    AppHost::AttachAppHost(self);
    CreateBehaviour();
    co_await RunAsyncImpl();
    // The list of layers is fixed here, but the plug-ins of a layer are read when its turn comes.
    // One added meanwhile to a waiting layer of this list still runs; one that opens a new layer
    // doesn't.
    const auto chunks = _parts.plugins->Chunks();
    for (const auto& chunk : chunks) {
        const Base::Task<> layer = RunLayer(chunk->Plugins());
        co_await layer;
    }
    ProcessAppLaunch();
}

void CommonAppHost::CreateBehaviour() {
    const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create(OBJECT_NAME);
    object->AddComponent<CommonAppHostBehaviour>()->appHost = shared_from_this();
    object->MakePersistent();
}

// The list is taken by value because the caller's temporary is gone after its statement, while
// this coroutine may still be suspended.
Base::Task<> CommonAppHost::RunLayer(std::vector<PluginPointer> plugins) {
    for (const PluginPointer& plugin : plugins) {
        co_await plugin->ConfigureAsync(*this);
    }
    for (const PluginPointer& plugin : plugins) {
        co_await plugin->RunAsync(*this);
    }
}

void CommonAppHost::ProcessAppLaunch() {
    if (_isLaunched) {
        return;
    }
    // Set before the handlers are called, so a nested launch returns at once, and ProcessAppResume
    // below passes its guard. As _isPaused starts as true, that first resume goes through and
    // turns it to false.
    _isLaunched = true;
    _parts.appLifecycleDispatcher->EnumerateForward(
        [](IAppLifecycleHandler& handler) { handler.OnAppLaunch(); });
    OnAppLaunch();
    ProcessAppResume();
}

void CommonAppHost::ProcessAppResume() {
    if (!_isLaunched || !_isPaused) {
        return;
    }
    _isPaused = false;
    _parts.appLifecycleDispatcher->EnumerateForward(
        [](IAppLifecycleHandler& handler) { handler.OnAppResume(); });
    OnAppResume();
}

void CommonAppHost::ProcessAppPause() {
    if (!_isLaunched || _isPaused) {
        return;
    }
    _isPaused = true;
    OnAppPause();
    _parts.appLifecycleDispatcher->EnumerateBackward(
        [](IAppLifecycleHandler& handler) { handler.OnAppPause(); });
}

void CommonAppHost::ProcessAppQuit() {
    if (!_isLaunched) {
        return;
    }
    std::vector<std::exception_ptr> errors;
    // The pause is caught too: a failing pause handler must not skip quitting, the handlers or detaching.
    for (const auto step : {&CommonAppHost::ProcessAppPause, &CommonAppHost::OnAppQuit}) {
        // Pausing a host that is already paused returns at its guard, so only OnAppQuit has an
        // effect then. If a pause handler and two quit handlers throw, all three errors end up in
        // one aggregate.
        try {
            (this->*step)();
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    _parts.appLifecycleDispatcher->EnumerateBackwardSafely(
        [](IAppLifecycleHandler& handler) { handler.OnAppQuit(); }, errors);
    // Cleared before anything is thrown, so a further quit, such as the one from HandleDestroy,
    // does nothing.
    _isLaunched = false;
    AppHost::DetachAppHost(*this);
    if (!errors.empty()) {
        throw Base::AggregateError(std::move(errors));
    }
}

void CommonAppHostBehaviour::HandlePause(bool isPaused) {
    if (!appHost) {
        return;
    }
    if (isPaused) {
        appHost->ProcessAppPause();
    } else {
        appHost->ProcessAppResume();
    }
}

void CommonAppHostBehaviour::HandleDestroy() {
    if (appHost) {
        appHost->ProcessAppQuit();
    }
}

}  // namespace Modules::Quorin
