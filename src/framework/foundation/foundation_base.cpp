#include "framework/foundation/foundation_base.h"

#include "base/errors.h"
#include "engine/core/application.h"

namespace Quorin {

std::string FoundationBase::InternalStoragePath() const {
    return Engine::Application::DataFolder();
}

std::string FoundationBase::ExternalStoragePath() const {
    return Engine::Application::DataFolder();
}

Engine::Ref<Engine::SceneObject> FoundationBase::CreateOwner() {
    const Engine::Ref<Engine::SceneObject> owner = Engine::SceneObject::Create(UNIQUE_NAME);
    owner->MakePersistent();
    return owner;
}

void FoundationBase::ThrowWrongFoundation() {
    throw Base::InvalidCastError("The foundation in use is of another class.");
}

}  // namespace Quorin
