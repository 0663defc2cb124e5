/*
 * Lets tweens read and write an object's placement, size, turn and visibility by passing each call
 * straight to its transform or owner. No value is cached in between, so a read reflects whatever
 * other code set last. Colour has nothing behind it at this level, and both of its accessors only
 * warn.
 */
#include "presentation/tween/tween_target.h"

#include "engine/core/log.h"

namespace QuorinTween {

Engine::Vector3 TargetBehaviour::Scale() const {
    return transform().LocalScale();
}

void TargetBehaviour::SetScale(const Engine::Vector3& scale) {
    transform().SetLocalScale(scale);
}

Engine::Vector3 TargetBehaviour::Position() const {
    return transform().Position();
}

void TargetBehaviour::SetPosition(const Engine::Vector3& position) {
    transform().SetPosition(position);
}

Engine::Vector3 TargetBehaviour::LocalPosition() const {
    return transform().LocalPosition();
}

void TargetBehaviour::SetLocalPosition(const Engine::Vector3& position) {
    transform().SetLocalPosition(position);
}

Engine::Vector3 TargetBehaviour::Rotation() const {
    return transform().EulerAngles();
}

void TargetBehaviour::SetRotation(const Engine::Vector3& degrees) {
    transform().SetEulerAngles(degrees);
}

Engine::Vector3 TargetBehaviour::LocalRotation() const {
    return transform().LocalEulerAngles();
}

void TargetBehaviour::SetLocalRotation(const Engine::Vector3& degrees) {
    transform().SetLocalEulerAngles(degrees);
}

bool TargetBehaviour::Visible() const {
    return Owner().IsActiveSelf();
}

void TargetBehaviour::SetVisible(bool isVisible) {
    Owner().SetActive(isVisible);
}

// The answer is a constant, so a tween that starts from the current colour starts at opaque white,
// whatever the object shows.
Engine::Color TweenTarget::GetColor() const {
    WarnOfColor();
    return {1, 1, 1, 1};
}

// The value is dropped. The warning is logged on each call, so a colour tween that sets a value
// every frame logs every frame.
void TweenTarget::SetColor(const Engine::Color& /*color*/) {
    WarnOfColor();
}

void TweenTarget::HandleDestroy() {
    StopAllTweens();
}

void TweenTarget::WarnOfColor() const {
    Engine::Log::Warning("Color is not supported by unspecified TweenTarget component on game object " +
                         Owner().Name());
}

}  // namespace QuorinTween
