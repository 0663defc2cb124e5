#include "services/startup/services_initializer.h"

#include "base/stack_trace.h"
#include "base/type.h"
#include "engine/core/log.h"
#include "services/custom_debug.h"
#include "services/extensions/collection_extensions.h"
#include "services/scheduling/scheduler.h"
#include "services/services.h"

namespace Modules::General::ServicesInitialization {

namespace {

void Trace(const std::string& step) {
    Engine::Log::Info(">>>>> VN ServicesInitializer " + step);
}

}  // namespace

void ServicesInitializer::Initialize(const SubServices& services) {
    Trace("async Initialize IInitializable[] services  Start");
    if (services.empty()) {
        BeforeInitializationCallback(InitializationStatus::None);
        OnInitialized.Raise(InitializationStatus::None);
        return;
    }
    // Reports may come from other threads, which cannot create the scheduler.
    Scheduler::Instance();
    StartInTurn(MarkAsStarting(services)).Forget();
}

ServicesInitializer::SubServices ServicesInitializer::AvailableServices() const {
    const std::lock_guard lock(_serviceInitializationLock);
    return _availableServices;
}

ServicesInitializer::SubServices ServicesInitializer::MarkAsStarting(const SubServices& services) {
    const std::lock_guard lock(_serviceInitializationLock);
    SubServices toStart;
    for (const auto& service : services) {
        if (ArrayExtension::AddExclusive(_initializingServices, service)) {
            ArrayExtension::AddExclusive(_knownServices, service);
            toStart.push_back(service);
        }
    }
    return toStart;
}

Base::Task<> ServicesInitializer::StartInTurn(SubServices services) {
    const bool hasConsent = !Services::PrivacyManager();
    const Base::Lifetime lifetime = GetLifetime();
    for (const auto& service : services) {
        if (!lifetime.IsAlive()) {
            break;
        }
        if (service->IsAsyncInitializationEnabled()) {
            const Base::Task<> start = StartInPool(service, hasConsent);
            co_await start;
        } else {
            Start(*service, hasConsent);
        }
    }
}

Base::Task<> ServicesInitializer::StartInPool(std::shared_ptr<IInitializable> service, bool hasConsent) {
    static std::atomic<int> lastTaskNumber = 0;
    const Base::Lifetime lifetime = GetLifetime();
    std::string taskNumber;
    try {
        service->PreInitialize();
        taskNumber = std::to_string(++lastTaskNumber);
        const Base::Task<> work =
            Base::RunInPool([this, service, hasConsent] { Start(*service, hasConsent); });
        // However quick the work is, the rest belongs to a later frame.
        const Base::Task<> nextFrame = Base::Yield();
        co_await nextFrame;
        co_await work;
    } catch (const std::exception& error) {
        Trace("Task InitializeServiceAsync Catch");
        if (lifetime.IsAlive()) {
            Service_OnServiceInitialized(*service, InitializationStatus::Failed);
        }
        CustomDebug::LogFormat("Task {0} Exception Message {1}with StackTrace {2}", taskNumber, error.what(),
                               Base::StackTraceOf(error));
    }
}

void ServicesInitializer::Start(IInitializable& service, bool hasConsent) {
    Trace("InitializeService.service.Initialize()");
    if (hasConsent) {
        service.SetUserConsent(true);
    }
    if (!service.OnServiceInitialized.Contains({this, &ServicesInitializer::Service_OnServiceInitialized})) {
        service.OnServiceInitialized.Add(this, &ServicesInitializer::Service_OnServiceInitialized);
    }
    service.Initialize();
}

void ServicesInitializer::Service_OnServiceInitialized(IInitializable& reporter,
                                                       InitializationStatus status) {
    Trace("Service_OnServiceInitialized Start");
    const std::lock_guard lock(_serviceInitializationLock);
    Trace("Service_OnServiceInitialized lock Start");

    const auto isReporter = [&reporter](const auto& service) { return service.get() == &reporter; };
    const auto known = std::find_if(_knownServices.begin(), _knownServices.end(), isReporter);
    if (known != _knownServices.end()) {
        UpdateAvailability(std::shared_ptr(*known), status);
    }
    std::erase_if(_initializingServices, isReporter);

    if (_initializingServices.empty()) {
        const auto overall =
            _isAnyServiceInitializationFailed ? InitializationStatus::Failed : InitializationStatus::Success;
        Scheduler::Instance().CallMethodWithDelay(
            this, [this, overall] { Finish(overall); }, 0);
    }
    Trace("Service_OnServiceInitialized lock End");
}

void ServicesInitializer::UpdateAvailability(const std::shared_ptr<IInitializable>& service,
                                             InitializationStatus status) {
    if (status != InitializationStatus::Failed) {
        if (ArrayExtension::AddExclusive(_availableServices, service)) {
            AvailableServices_OnCollectionChanged({AvailableServicesChange::Kind::Add, service});
        }
        return;
    }
    _isAnyServiceInitializationFailed = true;
    CustomDebug::LogErrorFormat("Service {0} initialized with status {1}",
                                Base::Type::Of(*service).FullName(), ToString(status));
    if (std::erase(_availableServices, service) > 0) {
        AvailableServices_OnCollectionChanged({AvailableServicesChange::Kind::Remove, service});
    }
}

void ServicesInitializer::Finish(InitializationStatus status) {
    Trace("Service_OnServiceInitialized lock Run");
    BeforeInitializationCallback(status);
    OnInitialized.Raise(status);
    AfterInitializationCallback(status);
}

}  // namespace Modules::General::ServicesInitialization
