#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "services/contracts/initialization.h"

/// Shows how to queue services from code. The game does not use it: try "Templates/Services/QueueSample".
namespace Modules::General::Samples {

class IServiceA : public virtual Base::Object {
public:
    virtual void Test() = 0;
};

class IServiceB : public virtual Base::Object {
public:
    virtual void Test() = 0;
};

class IServiceC : public virtual Base::Object {
public:
    virtual std::string ObjectName() const = 0;
};

/// Starts two plain services and one from a template when it is created.
class TestInitializationQueue : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<TestInitializationQueue>& type);

private:
    void HandleCreate() override;

    Engine::Ref<Engine::SceneObject> _serviceCTemplate;
};

void RegisterSampleServices();

}  // namespace Modules::General::Samples
