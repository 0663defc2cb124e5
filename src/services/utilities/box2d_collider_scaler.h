#pragma once

#include "engine/input/collider.h"
#include "engine/scene/rect_transform.h"

namespace Modules::General::Utilities {

/// Keeps a box collider the size of a rectangle.
class Box2dColliderScaler : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<Box2dColliderScaler>& type);

    /// Takes whichever of the two is not set from its own object, and fits the collider.
    void Reset();

private:
    void HandleRectChange() override;

    Engine::Ref<Engine::RectTransform> _rootTransform;
    Engine::Ref<Engine::BoxCollider> _rootCollider;
};

}  // namespace Modules::General::Utilities
