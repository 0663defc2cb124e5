#include "framework/foundation/behaviour_wrapper.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Quorin {

Engine::RectTransform& BehaviourWrapper::rectTransform() {
    if (!HasRectTransform()) {
        _rectTransform = Owner().AddComponent<Engine::RectTransform>();
    }
    return *_rectTransform;
}

bool BehaviourWrapper::HasRectTransform() const {
    if (!_rectTransform) {
        _rectTransform = GetComponent<Engine::RectTransform>();
    }
    return static_cast<bool>(_rectTransform);
}

}  // namespace Quorin
