#pragma once

#include "engine/scene/component.h"

namespace Engine {
class RectTransform;
}

namespace Quorin {

/// A component with short ways to its object's transform and rectangle.
class BehaviourWrapper : public Engine::Component {
public:
    Engine::Transform& transform() const { return GetTransform(); }

    /// Gives the object a rectangle if it has none.
    Engine::RectTransform& rectTransform();
    bool HasRectTransform() const;

private:
    mutable Engine::Ref<Engine::RectTransform> _rectTransform;
};

}  // namespace Quorin
