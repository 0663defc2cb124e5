#include "services/utilities/box2d_collider_scaler.h"

#include "engine/scene/describe.h"

namespace Modules::General::Utilities {

void Box2dColliderScaler::Describe(Base::TypeBuilder<Box2dColliderScaler>& type) {
    type.Field("rootTransform", &Box2dColliderScaler::_rootTransform)
        .Field("rootCollider", &Box2dColliderScaler::_rootCollider);
}

void Box2dColliderScaler::Reset() {
    if (!_rootTransform) {
        _rootTransform = GetTransform().GetRect();
    }
    if (!_rootCollider) {
        _rootCollider = GetComponent<Engine::BoxCollider>();
    }
    HandleRectChange();
}

void Box2dColliderScaler::HandleRectChange() {
    if (_rootTransform && _rootCollider) {
        _rootCollider->SetSize(_rootTransform->Size());
        _rootCollider->SetOffset(_rootTransform->LocalRect().Center());
    }
}

}  // namespace Modules::General::Utilities
