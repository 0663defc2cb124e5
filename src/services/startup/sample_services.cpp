#include "services/startup/sample_services.h"

#include "engine/scene/describe.h"
#include "services/custom_debug.h"
#include "services/service_registration.h"
#include "services/startup/initialization_queue.h"
#include "services/startup/queued_service.h"

namespace Modules::General::Samples {

using InitializationQueue::IInitializableService;
using Quorin::Ioc::IServiceContainer;

class ServiceA : public IServiceA, public IInitializableService {
public:
    ServiceA() { CustomDebug::Log("ServiceA::ctor"); }

    void InitilizeService(IServiceContainer&, Base::Action onCompleteCallback, ErrorCallback) override {
        CustomDebug::Log("ServiceA:: register");
        onCompleteCallback();
    }

    void Test() override { CustomDebug::Log("ServiceA::Test"); }
};

class ServiceAMock : public IServiceA, public IInitializableService {
public:
    void InitilizeService(IServiceContainer&, Base::Action onCompleteCallback, ErrorCallback) override {
        onCompleteCallback();
    }

    void Test() override { CustomDebug::Log("ServiceAMock::Test"); }
};

class ServiceB : public IServiceB, public IInitializableService {
public:
    ServiceB() { CustomDebug::Log("ServiceB::ctor"); }

    void InitilizeService(IServiceContainer&, Base::Action onCompleteCallback, ErrorCallback) override {
        CustomDebug::Log("ServiceB:: register");
        onCompleteCallback();
    }

    void Test() override { CustomDebug::Log("ServiceB::Test"); }
};

class ServiceC : public Engine::Component, public IServiceC, public IInitializableService {
public:
    void InitilizeService(IServiceContainer&, Base::Action onCompleteCallback, ErrorCallback) override {
        CustomDebug::Log("ServiceC::registered");
        onCompleteCallback();
    }

    std::string ObjectName() const override { return Owner().Name(); }
};

namespace {

void UseServices() {
    if (const auto serviceA = Services::GetService<IServiceA>()) {
        serviceA->Test();
    }
    if (const auto serviceB = Services::GetService<IServiceB>()) {
        serviceB->Test();
    }
    const auto serviceC = Services::GetService<IServiceC>();
    CustomDebug::Log("Object name from SceneObject based service = " +
                     (serviceC ? serviceC->ObjectName() : ""));
}

}  // namespace

void TestInitializationQueue::Describe(Base::TypeBuilder<TestInitializationQueue>& type) {
    type.Field("serviceCTemplate", &TestInitializationQueue::_serviceCTemplate);
}

void TestInitializationQueue::HandleCreate() {
    InitializationQueue::InitializationQueue::Instance()
        .AddService<ServiceA>()
        .AddService<ServiceB>()
        .AddService<ServiceC>(_serviceCTemplate)
        .SetOnComplete(UseServices)
        .SetOnError([](Base::Object&, InitializationStatus) {
            CustomDebug::LogError("Initialization queue failed!");
        })
        .Apply();
}

void RegisterSampleServices() {
    using InitializationQueue::RegisterQueuedService;
    RegisterQueuedService<ServiceC, IServiceC>(-1);
    RegisterQueuedService<ServiceB, IServiceB>(1);
    RegisterQueuedService<ServiceA, IServiceA>(10);
    RegisterQueuedService<ServiceAMock, IServiceA>(10);
    Base::RegisterType<TestInitializationQueue>("Modules.General.Samples.TestInitializationQueue");
}

}  // namespace Modules::General::Samples
