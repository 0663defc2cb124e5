#pragma once

#include "presentation/tween/tween.h"

class vqBaseSprite;

namespace Engine {
class Component;
class Graphic;
class RectTransform;
class Renderer;
class Selectable;
class SpriteRenderer;
class Transform;
}  // namespace Engine

// Running and stopping tweens on any component, or on a `Ref` to one. Its static type picks the target that
// is added to its object, and each target has its own tweens: stopping a sprite's leaves its transform's
// running. A component that is a target itself, such as a label, is used as it is.

namespace QuorinTween {

/// These two share one target, which has no colour.
ITarget& GetTweenTarget(const Engine::Transform& transform);
ITarget& GetTweenTarget(const Engine::RectTransform& rect);
ITarget& GetTweenTarget(const Engine::Graphic& graphic);
/// Its colour is that of the shared material.
ITarget& GetTweenTarget(const Engine::Renderer& renderer);
ITarget& GetTweenTarget(const Engine::SpriteRenderer& renderer);
ITarget& GetTweenTarget(const vqBaseSprite& sprite);
/// That of the control's target graphic, which it must have.
ITarget& GetTweenTarget(const Engine::Selectable& control);
/// The object's first `TweenTarget` of any kind, or a new plain one.
ITarget& GetTweenTarget(const Engine::Component& behaviour);

namespace Detail {

template <class Animated>
ITarget& TargetOf(Animated& animated) {
    if constexpr (requires {
                      animated.Get();
                      *animated;
                  }) {
        return TargetOf(*animated);
    } else if constexpr (std::is_base_of_v<ITarget, Animated>) {
        return animated;
    } else {
        return GetTweenTarget(animated);
    }
}

}  // namespace Detail

/// Starts the tween at once, and returns it for a later `StopTween`.
template <class Animated>
Tween RunTween(Animated&& animated, Tween tween, TimeMode timeMode = TimeMode::Default) {
    return Detail::TargetOf(animated).RunTween(std::move(tween), timeMode);
}

/// A tween that is empty or no longer running is ignored.
template <class Animated>
void StopTween(Animated&& animated, const Tween& tween) {
    Detail::TargetOf(animated).StopTween(tween);
}

/// Stops only the first tween with that tag.
template <class Animated>
void StopTween(Animated&& animated, int tag) {
    Detail::TargetOf(animated).StopTween(tag);
}

template <class Animated>
void StopAllTweens(Animated&& animated) {
    Detail::TargetOf(animated).StopAllTweens();
}

}  // namespace QuorinTween
