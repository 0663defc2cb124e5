/*
 * Creates the configured services and starts them one after another, lowest `Order` first. `Add`
 * collects entries, `BuildQueue` turns them into objects and sorts them, and `StartNext` hands the
 * first to its own initialization. The next one starts only when the service calls back:
 * `Complete` registers it in the container and goes on, so a service can rely on those before it.
 * `Fail` goes on only after a warning.
 */
#include "services/startup/initialization_queue.h"

#include <algorithm>
#include <list>

#include "engine/core/log.h"
#include "engine/scene/describe.h"
#include "services/custom_debug.h"
#include "services/extensions/collection_extensions.h"
#include "services/service_registration.h"
#include "services/startup/queued_service.h"
#include "services/utilities/type_lookup.h"

namespace Modules::General::InitializationQueue {

namespace {

/// Like the type descriptors, these last for the whole process.
auto& Attributes() {
    // A list keeps its elements in place as it grows, which the pointers handed out by `Of` and
    // kept in `_services` need. Being local, it is built at its first use, even if that is during
    // static initialization.
    static std::list<std::pair<const Base::Type*, InitQueueServiceAttribute>> attributes;
    return attributes;
}

template <class... Arguments>
void Trace(std::string_view pattern, const Arguments&... arguments) {
    Engine::Log::Info(">>>>> VN " + Base::Format(pattern, arguments...));
}

}  // namespace

InitQueueServiceAttribute::InitQueueServiceAttribute(int order, Quorin::Ioc::ServiceType bindTo,
                                                     std::vector<Quorin::Ioc::ServiceType> dependencies)
    : Order(order), BindTo(bindTo), Dependencies(std::move(dependencies)) {
    // Empty service types are dropped, so the caller may pass them as blanks.
    std::erase(Dependencies, Quorin::Ioc::ServiceType());
}

void InitQueueServiceAttribute::AttachTo(const Base::Type& serviceClass) const {
    for (auto& [type, attribute] : Attributes()) {
        if (*type == serviceClass) {
            // Overwritten in place, so pointers already handed out by `Of` stay valid and see the
            // new values.
            attribute = *this;
            return;
        }
    }
    Attributes().emplace_back(&serviceClass, *this);
}

const InitQueueServiceAttribute* InitQueueServiceAttribute::Of(const Base::Type& serviceClass) {
    const Base::Type* nearestType = nullptr;
    const InitQueueServiceAttribute* nearest = nullptr;
    for (const auto& [type, attribute] : Attributes()) {
        // The most derived match wins, whatever the order of attaching. If A and its subclass B
        // both have an attribute, a subclass of B gets B's: B replaces A when found later, and A,
        // not being a B, does not replace B.
        if (serviceClass.IsA(*type) && (!nearestType || type->IsA(*nearestType))) {
            nearestType = type;
            nearest = &attribute;
        }
    }
    return nearest;
}

void ServiceBinding::Describe(Base::TypeBuilder<ServiceBinding>& type) {
    type.Field("serviceClass", &ServiceBinding::serviceClass)
        .Field("serviceTemplate", &ServiceBinding::serviceTemplate)
        .Field("serviceAsset", &ServiceBinding::serviceAsset);
}

void InitializationQueueConfiguration::Describe(Base::TypeBuilder<InitializationQueueConfiguration>& type) {
    type.Field("serviceBindings", &InitializationQueueConfiguration::_serviceBindings);
}

void InitializationQueueConfiguration::AddBinding(const Base::Type& serviceClass,
                                                  Engine::Ref<Engine::SceneObject> serviceTemplate,
                                                  std::shared_ptr<Engine::Asset> serviceAsset) {
    ServiceBinding* binding = GetBinding(serviceClass);
    if (!binding) {
        // The pointer into the vector is good only until the vector changes again, so it is filled
        // in right away.
        binding = &_serviceBindings.emplace_back();
    }
    *binding = {serviceClass.FullName(), std::move(serviceTemplate), std::move(serviceAsset)};
}

ServiceBinding* InitializationQueueConfiguration::GetBinding(const Base::Type& serviceInterface) {
    for (ServiceBinding& binding : _serviceBindings) {
        // The stored name may have a qualifier after a comma: "Game.Shop, Main" is compared as
        // "Game.Shop". Without a comma, `find` gives `npos` and the whole name is taken.
        if (binding.serviceClass.substr(0, binding.serviceClass.find(',')) == serviceInterface.FullName()) {
            return &binding;
        }
    }
    return nullptr;
}

void InitializationQueueConfiguration::RemoveBinding(const Base::Type& serviceInterface) {
    if (const ServiceBinding* binding = GetBinding(serviceInterface)) {
        // The distance from the first element is the index: for the third binding it is 2.
        _serviceBindings.erase(_serviceBindings.begin() + (binding - _serviceBindings.data()));
    }
}

// A template comes first, then an asset, then a new object of the class. If the template cannot be
// copied or has no component of the class, `registerable` stays empty and `BuildQueue` leaves the
// entry out.
void InitializationQueue::InitializableService::Build() {
    if (!serviceTemplate) {
        registerable = serviceAsset ? serviceAsset : serviceType->CreateSharedObject();
        return;
    }
    const auto copy = Engine::Instantiate(serviceTemplate);
    if (!copy) {
        return;
    }
    // The services are to outlast the scene in which the queue runs.
    copy->MakePersistent();
    for (const auto& candidate : copy->Components()) {
        if (serviceType->IsInstance(*candidate)) {
            registerable = Quorin::Ioc::BorrowService(Engine::Ref(candidate.get()));
            return;
        }
    }
}

InitializationQueue& InitializationQueue::Instance() {
    static Base::Static<InitializationQueue> instance;
    return *instance;
}

InitializationQueue& InitializationQueue::SetOnComplete(Base::Action callback) {
    _onComplete = std::move(callback);
    return *this;
}

InitializationQueue& InitializationQueue::SetOnError(ErrorCallback callback) {
    _onError = std::move(callback);
    return *this;
}

void InitializationQueue::Apply(const InitializationQueueConfiguration& configuration) {
    for (const ServiceBinding& binding : configuration.ServiceBindings()) {
        if (const Base::Type* type = FindTypeByQualifiedName(binding.serviceClass)) {
            Add(*type, binding.serviceTemplate, binding.serviceAsset);
        } else {
            // An unknown class is logged and passed over; the other bindings are still added.
            CustomDebug::LogError("Type " + binding.serviceClass +
                                  " doesn't exists. Check your Initialization Queue Configurator");
        }
    }
    Apply();
}

void InitializationQueue::Apply() {
    BuildQueue();
    Trace("initializableService.Apply queue.Count{0}", _queue.size());
    for (std::size_t index = 0; index < _queue.size(); ++index) {
        Trace("initializableService.Apply queue.array {0}: {1}", index,
              _queue[index].serviceType->FullName());
    }
    StartNext();
}

InitializationQueue& InitializationQueue::Add(const Base::Type& type,
                                              Engine::Ref<Engine::SceneObject> serviceTemplate,
                                              std::shared_ptr<Engine::Asset> serviceAsset) {
    const InitQueueServiceAttribute* attribute = InitQueueServiceAttribute::Of(type);
    // Refused here so that the sort and `Complete` can use `attribute` without a null check.
    if (!attribute) {
        throw Base::ArgumentError("Type " + type.Name() +
                                  " must implement by InitQueueServiceAttribute attribute!");
    }
    _services.push_back({&type, attribute, std::move(serviceTemplate), std::move(serviceAsset)});
    return *this;
}

void InitializationQueue::BuildQueue() {
    _queue.clear();
    // Building works on copies, so `_services` stays a plain list of what to make, and another
    // `Apply` builds from it afresh.
    for (InitializableService entry : std::vector(_services)) {
        entry.Build();
        if (entry.registerable) {
            _queue.push_back(std::move(entry));
        }
    }
    // Stable, so services of equal `Order` start as they were added: A, B and C with orders 5, 1
    // and 5 become B, A, C.
    std::stable_sort(_queue.begin(), _queue.end(), [](const auto& first, const auto& second) {
        return first.attribute->Order < second.attribute->Order;
    });
}

void InitializationQueue::StartNext() {
    // The callbacks below hold this reference and may run long after this method has returned, so
    // `_started` must keep its elements in place as it grows. It also keeps alive the services
    // that are not registered.
    const InitializableService& entry = _started.emplace_back(ListExtensions::Dequeue(_queue));
    Trace("initializableService.service queue {0}", entry.serviceType->FullName());
    OnServicePreInit.Raise(*entry.registerable);

    // A service without this interface has nothing to wait for and is completed at once.
    auto* service = dynamic_cast<IInitializableService*>(entry.registerable.get());
    if (!service) {
        Trace("InitializationQueue.RegisterService OnComplete Run");
        Complete(entry);
        return;
    }
    Trace("initializableService.InitilizeService(defaultContainer, OnComplete, OnError)");
    const auto complete = [this, &entry] { Complete(entry); };
    const auto fail = [this, &entry](IInitializableService& failed, InitializationStatus status) {
        Fail(entry, failed, status);
    };
    // The service may call back before this returns, and the next one then starts inside this
    // call. It must report completion only once, since each `Complete` takes another entry from
    // the queue.
    service->InitilizeService(Services::Container(), {this, complete}, {this, fail});
}

void InitializationQueue::Complete(const InitializableService& entry) {
    Trace("InitializationQueue.OnComplete Start");
    // A service with no `BindTo` runs but is not registered.
    if (entry.attribute->BindTo) {
        Quorin::Ioc::AsSingleton(Quorin::Ioc::CreateService(Services::Container(), entry.serviceType->Index())
                                     .SetImplementationInstance(entry.registerable)
                                     .BindTo(entry.attribute->BindTo));
    }
    // Comes after the registration, so a handler can already get the service from the container.
    OnServicePostInit.Raise();
    // `StartNext` takes an entry without checking, so the end of the queue is caught here.
    if (_queue.empty()) {
        Trace("InitializationQueue.OnComplete onComplete?.Invoke()");
        _onComplete();
    } else {
        Trace("InitializationQueue.OnComplete RegisterService");
        StartNext();
    }
    // When services complete at once the calls nest, so these lines come in reverse: for A and
    // then B, the end of B is logged before that of A.
    Trace("InitializationQueue.OnComplete End --{0}", entry.serviceType->FullName());
}

void InitializationQueue::Fail(const InitializableService& entry, Base::Object& service,
                               InitializationStatus status) {
    Trace("InitializationQueue.OnError Start");
    _onError(service, status);
    // With another status the service is not registered, the remaining ones do not start and
    // `_onComplete` is not called from here.
    if (status == InitializationStatus::Warning) {
        Complete(entry);
    }
}

}  // namespace Modules::General::InitializationQueue
